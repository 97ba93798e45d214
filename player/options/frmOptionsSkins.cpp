/*
 * Builds the skins options page, where the operator picks the active skin, sets three animation
 * switches, and creates, edits or deletes skins. Two flags, blnSkinChanged and blnAnimateChanged,
 * record what cmdOK_Click has to store and apply. The detail fields serve both editing and
 * creating: gblnNewSkin steers their change handlers, and the caption of cmdUpdateSkin decides
 * which of the two its click performs. A new skin's name comes from the keyboard screen through a
 * registered callback. The page also registers itself for re-skinning, so it can be redrawn while
 * open.
 */
#include "player/options/frmOptionsSkins.h"

#include "common/ErrorReport.h"
#include "common/FileHelpers.h"
#include "common/PlayerSettings.h"
#include "common/ProgramContext.h"
#include "common/SettingsStore.h"
#include "platform/DesignFonts.h"
#include "platform/SkinnedButton.h"
#include "platform/Twips.h"
#include "platform/WinColor.h"
#include "player/base/PlayerInput.h"
#include "player/options/OptionChecks.h"
#include "player/options/OptionPages.h"
#include "player/options/OptionsState.h"
#include "player/options/SkinFolders.h"
#include "player/search/SearchState.h"
#include "player/shell/KeyboardScreen.h"
#include "player/shell/Navigation.h"
#include "player/base/ScreenInterface.h"
#include "player/shell/modMDIHost.h"
#include "player/base/Prompts.h"
#include "skins/SkinButton.h"
#include "skins/SkinGlobals.h"
#include "skins/SkinScreens.h"

#include <QComboBox>
#include <QDir>
#include <QFrame>
#include <QLabel>
#include <QLineEdit>

namespace {

// More than a caption: cmdUpdateSkin_Click compares the button's text with this string to tell
// creating from updating, so the button must show exactly this text while a new skin is entered.
const QString kSaveNewSkin = QStringLiteral("Save And Apply New Skin");
const QString kUpdateSkin = QStringLiteral("Update Skin");
// The swatch colour for a skin without a readable ScrollbarColor. Its three bytes are equal, so
// the byte order does not matter.
constexpr qint64 kSilver = 12632256;

// The page that holds the keyboard and re-skin registrations: a page made
// afresh may be built before the old one is destroyed.
const frmOptionsSkins* gRegisteredPage = nullptr;

QString SkinsRoot()
{
    return QDir(ProgramFolder()).filePath(QStringLiteral("Skins"));
}

void Tell(const QString& message)
{
    ShowErrorMessage({.message = message, .title = QStringLiteral("Velmora"), .fatal = false});
}

QFrame* SkinLine(QWidget* parent, int y)
{
    auto* line = new QFrame(parent);
    // The extra pixel of height keeps the line visible even if 15 twips round down to nothing.
    line->setGeometry(TwipsRect(1860, y, 11820 - 1860, 15).adjusted(0, 0, 0, 1));
    line->setStyleSheet(QStringLiteral("background: white;"));
    return line;
}

} // namespace

namespace {

// The page's controls in the order they are built.
using Row = OptionControl<frmOptionsSkins>;
using P = frmOptionsSkins;

// The rows name controls through pointers to members and hold no page of their own, so one static
// table serves each page that is built.
const std::vector<Row>& SkinChoiceRows()
{
    static const std::vector<Row> rows = {
        Row{.label = &P::lblSelected, .name = "Label39", .shadow = "Label6", .text = "Selected Skin",
            .twips = {1920, 1650, 1980, 315}},
        Row{.list = &P::lstSkins, .name = "lstSkins", .twips = {4080, 1560, 7455, 465}},
    };
    return rows;
}

const std::vector<Row>& SkinButtonRows()
{
    static const std::vector<Row> rows = {
        Row{.button = &P::cmdEditSkin, .name = "cmdEditSkin", .text = "Edit Selected Skin",
            .twips = {4080, 3900, 2400, 615}, .click = &P::cmdEditSkin_Click},
        Row{.button = &P::cmdDeleteSkin, .name = "cmdDeleteSkin", .text = "Delete Selected Skin",
            .twips = {6600, 3900, 2400, 615}, .click = &P::cmdDeleteSkin_Click},
        Row{.button = &P::cmdNewSkin, .name = "cmdNewSkin", .text = "Create New Skin",
            .twips = {9120, 3900, 2400, 615}, .click = &P::cmdNewSkin_Click},
    };
    return rows;
}

const std::vector<Row>& SkinDetailRows()
{
    static const std::vector<Row> rows = {
        Row{.label = &P::lblSkinName, .name = "lblSkinName", .shadow = "lblSkinName2", .text = "Name",
            .twips = {1920, 4800, 915, 375}},
        Row{.box = &P::txtName, .name = "txtName", .twips = {4080, 4740, 4875, 435}, .points = 12},
        Row{.label = &P::lblScrollbarColor, .name = "lblScrollbarColor", .shadow = "lblScrollbarColor2",
            .text = "Scrollbar/Queue/History Color", .twips = {1920, 5280, 4560, 375}},
        Row{.button = &P::cmdScrollbarColor, .name = "cmdScrollbarColor", .twips = {6660, 5280, 960, 435},
            .click = &P::cmdScrollbarColor_Click},
        Row{.label = &P::lblSkinFont, .name = "lblSkinFont", .shadow = "lblSkinFont2", .text = "Default Font",
            .twips = {1920, 5820, 1965, 375}},
        Row{.box = &P::txtDefaultFont, .name = "txtDefaultFont", .twips = {4080, 5820, 6720, 435}, .points = 12},
        Row{.button = &P::cmdDefaultFont, .name = "cmdDefaultFont", .text = "...", .twips = {11040, 5805, 480, 480},
            .click = &P::cmdDefaultFont_Click},
        Row{.label = &P::lblScrollbarButtons, .name = "lblScrollbarButtons", .shadow = "lblScrollbarButtons2",
            .text = "Graphical Items Folder", .twips = {1920, 6240, 2010, 750}, .points = 11.25},
        Row{.box = &P::txtScrollbarButtons, .name = "txtScrollbarButtons", .twips = {4080, 6360, 6720, 435},
            .points = 12},
        Row{.button = &P::cmdScrollbarButtons, .name = "cmdScrollbarButtons", .text = "...",
            .twips = {11040, 6345, 480, 480}, .click = &P::cmdScrollbarButtons_Click},
        Row{.button = &P::cmdUpdateSkin, .name = "cmdUpdateSkin", .text = "Update Skin", .twips = {9120, 6960, 2400, 615},
            .click = &P::cmdUpdateSkin_Click},
    };
    return rows;
}

} // namespace

// Builds the controls first, then connects their signals, and registers the page's callbacks last,
// so no callback can reach a control that does not exist yet.
frmOptionsSkins::frmOptionsSkins(QWidget* parent)
    : OptionPage(parent, {.form = QStringLiteral("frmOptionsSkins"),
                          .backButton = QStringLiteral("cmdBack2"),
                          .title = QStringLiteral("Skins"),
                          .titleTwips = {2235, 495, 9135, 555},
                          .anyBackgroundFormat = true})
{
    AddControls(this, SkinChoiceRows());
    static const char* const kAnimate[] = {"", "Animate Logo?", "Animate Top 20 Button?", "Animate Now Playing Button?"};
    static const char* const kShadows[] = {"", "Label8", "Label4", "Label7"};
    // Slot 0 of the arrays is unused. The check boxes stand 540 twips apart: 2220, 2760 and 3300.
    for (int i = 1; i <= 3; ++i) {
        chkAnimate[size_t(i)] = AddCheck(QStringLiteral("chkAnimate%1").arg(i), {4080, 2220 + 540 * (i - 1), 450, 450});
        lblAnimate[size_t(i)] = AddLabel(QStringLiteral("lblAnimate%1").arg(i), QLatin1String(kShadows[i]),
                                         QLatin1String(kAnimate[i]), {4740, 2280 + 540 * (i - 1), 6780, 420}, 12);
        connect(chkAnimate[size_t(i)], &QAbstractButton::clicked, this, [this, i] { chkAnimate_Click(i); });
    }
    AddControls(this, SkinButtonRows());
    lnSkin1 = SkinLine(this, 4620);
    lnSkin2 = SkinLine(this, 7680);
    AddControls(this, SkinDetailRows());
    txtName->setEnabled(false);
    cmdUpdateSkin->setEnabled(false);
    for (const ShadowLabel& label : {lblSelected, lblSkinName, lblScrollbarColor, lblSkinFont})
        label.FitOneLine();
    // This starting colour remains until a skin is edited or a colour is picked, so a new skin
    // entered before either is created with 255.
    SetSwatchColor(255);
    ShowHideSkinDetails(false);

    // QComboBox emits activated only when the user chooses an entry. Refilling the list or
    // selecting from code therefore does not mark the skin as changed.
    connect(lstSkins, &QComboBox::activated, this, [this] { lstSkins_Change(); });
    connect(cmdSave, &QAbstractButton::clicked, this, &frmOptionsSkins::cmdOK_Click);
    // textChanged, unlike activated above, also fires when code sets the text. EnterNewSkinMode
    // and cmdEditSkin_Click order their steps with that in mind.
    connect(txtDefaultFont, &QLineEdit::textChanged, this, &frmOptionsSkins::txtDefaultFont_Change);
    txtScrollbarButtons->setFont(PathFont(txtScrollbarButtons->font()));
    connect(txtScrollbarButtons, &QLineEdit::textChanged, this, &frmOptionsSkins::txtScrollbarButtons_Change);

    // The keyboard hands back the new skin's name; either way the page is
    // shown again where it was.
    const auto showAgain = [this] {
        PlaceScreen(this, 0, 0);
        show();
        raise();
    };
    // The first callback receives the entered name, the second only brings the page back. Both
    // capture this page, which is why the destructor has to withdraw them.
    RegisterKeyboardMode(kKeyboardNewSkin, {[this, showAgain](const QString& name) {
                                                EnterNewSkinMode(name);
                                                showAgain();
                                            },
                                            showAgain});
    RegisterScreenSkin(SkinStep::OptionsSkin, [this](bool subclass) { ApplyOptionsSkinSkin(subclass); });
    RegisterScreenSkin(SkinStep::OptionsSkinBackground, [this](bool) { SetOptionsSkinBackground(); });
    // Set last: from here on this page owns the three registrations, and an older page still
    // waiting to be destroyed no longer does.
    gRegisteredPage = this;
}

// Only the page that registered last clears the registrations. If a newer page has taken over,
// clearing them here would cut off its keyboard and re-skin callbacks.
frmOptionsSkins::~frmOptionsSkins()
{
    if (gRegisteredPage != this)
        return;
    gRegisteredPage = nullptr;
    RegisterKeyboardMode(kKeyboardNewSkin, {});
    RegisterScreenSkin(SkinStep::OptionsSkin, {});
    RegisterScreenSkin(SkinStep::OptionsSkinBackground, {});
}

void frmOptionsSkins::LoadValues()
{
    ApplyOptionsSkinSkin(false);
}

void frmOptionsSkins::SetOptionsSkinBackground()
{
    SetBackground2();
    update();
}

// Dresses the page and resets it to the current state: the list is refilled, the details are
// hidden, the switches are set from the globals and both change flags are cleared. Unsaved choices
// on the page are lost. With `subclass` false, as from LoadValues, the check boxes are not skinned
// here.
void frmOptionsSkins::ApplyOptionsSkinSkin(bool subclass)
{
    SetOptionsSkinBackground();
    ApplyFrameColor(frmMain);
    const std::pair<SkinnedButton*, QString> buttons[] = {
        {cmdNewSkin, QStringLiteral("Create New Skin")}, {cmdEditSkin, QStringLiteral("Edit Selected Skin")},
        {cmdDeleteSkin, QStringLiteral("Delete Selected Skin")}, {cmdDefaultFont, QStringLiteral("...")},
        {cmdScrollbarButtons, QStringLiteral("...")}, {cmdUpdateSkin, kUpdateSkin},
        {cmdSave, QStringLiteral("Save Changes")}};
    for (const auto& [button, caption] : buttons) {
        // Also puts cmdUpdateSkin back to its update caption, which ends the creating mode as far
        // as its click is concerned.
        button->setText(caption);
        SkinPushButton(button, caption, subclass);
    }
    for (int i = 1; i <= 3; ++i)
        if (subclass)
            SkinOptionCheckButton(this, chkAnimate[size_t(i)], true);
    // The list has to be filled before SelectSkin can find the active skin in it.
    FillSkinList();
    SelectSkin(gstrActiveSkin);
    ShowHideSkinDetails(false);
    SetButtonValue(chkAnimate[1], gblnAnimateLogo);
    SetButtonValue(chkAnimate[2], gblnAnimateTop20Button);
    SetButtonValue(chkAnimate[3], gblnAnimateNowPlayingButton);
    // The captions come back in the caption-text colour, whatever a look menu left.
    for (int i = 1; i <= 3; ++i) {
        chkAnimate[size_t(i)]->setEnabled(true);
        lblAnimate[size_t(i)].SetColor(kCaptionTextColour);
    }
    blnSkinChanged = blnAnimateChanged = false;
}

// Each entry carries its folder name as item data next to the text shown. The first item added to
// an empty combo box becomes the current one by itself, so callers follow this with SelectSkin.
void frmOptionsSkins::FillSkinList()
{
    lstSkins->clear();
    for (const SkinListEntry& entry : SkinListEntries(garrSkinFolders))
        lstSkins->addItem(entry.shown, entry.folder);
}

// Matches the shown text without regard to case. An empty or unknown name ends at index -1,
// leaving nothing selected, and the blocker keeps the list from signalling the change.
void frmOptionsSkins::SelectSkin(const QString& name)
{
    const QSignalBlocker block(lstSkins);
    lstSkins->setCurrentIndex(name.isEmpty() ? -1 : lstSkins->findText(name, Qt::MatchFixedString));
}

// Gives the folder name from the item data, not the text shown, or an empty string when nothing is
// selected.
QString frmOptionsSkins::SelectedFolder() const
{
    return lstSkins->currentIndex() < 0 ? QString() : lstSkins->currentData().toString();
}

void frmOptionsSkins::ShowHideSkinDetails(bool show)
{
    for (QWidget* w : std::initializer_list<QWidget*>{lnSkin1, lnSkin2, txtName, cmdScrollbarColor, txtDefaultFont,
                                                       cmdDefaultFont, txtScrollbarButtons, cmdScrollbarButtons,
                                                       cmdUpdateSkin})
        w->setVisible(show);
    for (const ShadowLabel& label : {lblSkinName, lblScrollbarColor, lblSkinFont, lblScrollbarButtons})
        label.SetVisible(show);
}

// Asks for isHidden and not isVisible, because isVisible is also false whenever the page itself is
// hidden, as it is while the keyboard is up.
bool frmOptionsSkins::DetailsShown() const
{
    return !txtName->isHidden();
}

// The button's look is the only place the chosen colour is kept, so this is also what gets saved
// for the skin.
qint64 frmOptionsSkins::SwatchColor() const
{
    return cmdScrollbarColor->look().backColor;
}

void frmOptionsSkins::SetSwatchColor(qint64 colour)
{
    cmdScrollbarColor->changeLook([colour](ButtonLook& look) {
        // All three states get the same colour, so the swatch does not change under the pointer or
        // when pressed.
        look.backColor = look.backColorMouseOver = look.backColorPressed = colour;
    });
}

void frmOptionsSkins::lstSkins_Change()
{
    blnSkinChanged = true;
    ShowHideSkinDetails(false);
    // The switches keep what the page shows; Save stores them for the newly
    // selected skin and only then takes them up.
    PlayerActivity(true);
}

// Which switch was clicked does not matter, since StoreAnimateRows writes all three each time.
void frmOptionsSkins::chkAnimate_Click(int)
{
    blnAnimateChanged = true;
    PlayerActivity(true);
}

// Called only after the switches have been stored, so the globals follow the store and not the
// clicks.
void frmOptionsSkins::ReadAnimateChecks()
{
    gblnAnimateLogo = IsPressed(chkAnimate[1]);
    gblnAnimateTop20Button = IsPressed(chkAnimate[2]);
    gblnAnimateNowPlayingButton = IsPressed(chkAnimate[3]);
}

bool frmOptionsSkins::StoreAnimateRows(const QString& skin)
{
    return SaveSkinSettings(skin, {{QStringLiteral("AnimateLogo"), SettingText(IsPressed(chkAnimate[1]))},
                                   {QStringLiteral("AnimateTop20Button"), SettingText(IsPressed(chkAnimate[2]))},
                                   {QStringLiteral("AnimateNowPlayingButton"), SettingText(IsPressed(chkAnimate[3]))}});
}

// Returns false when the store refused something. UseSkins is written even if nothing changed; the
// skin choice and the switches are written only when their flags ask for it, and the globals
// change after the last store.
bool frmOptionsSkins::cmdOK_Click()
{
    PlayerActivity(true);
    // The flag alone is not enough: with no entry selected there is no folder to store, and the
    // active skin stays.
    const bool skinChosen = blnSkinChanged && lstSkins->currentIndex() >= 0;
    // The folder's real name, so the skin's paths and rows match it.
    const QString skin = skinChosen ? SelectedFolder() : gstrActiveSkin;
    SettingWrites settings = {{QStringLiteral("UseSkins"), SettingText(true)}};
    if (skinChosen)
        settings.emplace_back(QStringLiteral("ActiveSkin"), skin);
    // Stored first, the settings and then the skin's switches: the player
    // shows no skin and no switch the store refused. When the switches are
    // refused, the skin settings are stored back as they were.
    const QString previousSkin = ReadSetting(QStringLiteral("ActiveSkin"));
    // Both old values have to be read before the store below overwrites them, as they are needed
    // if the switches are refused afterwards.
    const QString previousUse = ReadSetting(QStringLiteral("UseSkins"));
    if (!StoreOptionSettings(settings))
        return false;
    // A newly chosen skin gets the switches even if none was clicked, because they are stored per
    // skin.
    if ((skinChosen || blnAnimateChanged) && !StoreAnimateRows(skin)) {
        SaveSettings({{QStringLiteral("UseSkins"), previousUse}, {QStringLiteral("ActiveSkin"), previousSkin}});
        return false;
    }
    if (skinChosen) {
        gstrActiveSkin = skin;
        // Read before the re-skin: ApplyOptionsSkinSkin sets the check boxes from these globals
        // and would put the old states back on the page.
        ReadAnimateChecks();
        ApplySkinToAllScreens(true);
    } else if (blnAnimateChanged) {
        // With the same skin and only switches changed, refreshing the host window's logo and skin
        // is enough, and the other screens are not re-skinned.
        ReadAnimateChecks();
        ApplyMDIHostLogo();
        ApplyMDIHostSkin(false);
    }
    blnSkinChanged = blnAnimateChanged = false;
    return true;
}

// Hides the page only if there is a keyboard to show. Without one nothing would call showAgain,
// and the page would stay hidden.
void frmOptionsSkins::cmdNewSkin_Click()
{
    if (auto* keyboard = ScreenOf<KeyboardScreen>()) {
        hide();
        keyboard->ShowKeyboard(kKeyboardNewSkin, QStringLiteral("Enter The Name Of The New Skin:"));
    }
    PlayerActivity(true);
}

// Called by the keyboard with the entered name. A refused name is reported and leaves the fields,
// the flag and gstrNewSkinName untouched.
void frmOptionsSkins::EnterNewSkinMode(const QString& name)
{
    if (const QString refusal = CheckNewSkinName(name, garrSkinFolders); !refusal.isEmpty()) {
        Tell(refusal);
        return;
    }
    gstrNewSkinName = name;
    // Set before the boxes are cleared, because clearing fires their change handlers. With the
    // flag still false these would record a font or folder change for an existing skin and enable
    // the button.
    gblnNewSkin = true;
    txtName->setText(name);
    txtDefaultFont->clear();
    txtScrollbarButtons->clear();
    cmdUpdateSkin->setText(kSaveNewSkin);
    SkinPushButton(cmdUpdateSkin, kSaveNewSkin, false);
    ShowHideSkinDetails(true);
}

// Loads the selected skin into the detail fields. Nothing is stored here, but gstrActiveSkin
// already moves to the edited skin, so it can differ from the stored ActiveSkin until the next
// save.
void frmOptionsSkins::cmdEditSkin_Click()
{
    if (lstSkins->currentIndex() < 0)
        return;
    gblnNewSkin = false;
    SkinPushButton(cmdUpdateSkin, kUpdateSkin, false);
    gstrActiveSkin = SelectedFolder();
    const QString font = ReadSkinSetting(gstrActiveSkin, QStringLiteral("DefaultFont"));
    bool ok = false;
    // An absent or non-numeric value leaves `ok` false, and the swatch below then falls back to
    // silver.
    const qint64 stored = ReadSkinSetting(gstrActiveSkin, QStringLiteral("ScrollbarColor")).toLongLong(&ok);
    ShowHideSkinDetails(true);
    txtName->setText(gstrActiveSkin);
    txtDefaultFont->setText(font);
    SetSwatchColor(ok ? stored : kSilver);
    // Has to follow the filling of the fields: setting a different font text fires
    // txtDefaultFont_Change, which enables the button before the operator has edited anything.
    cmdUpdateSkin->setEnabled(false);
    PlayerActivity(true);
}

// Only the family name is taken; size and style from the font dialog are dropped. Setting the text
// lets txtDefaultFont_Change do the rest, and choosing the family already shown changes nothing.
void frmOptionsSkins::cmdDefaultFont_Click()
{
    if (const auto font = ChooseFont(this, QFont()))
        txtDefaultFont->setText(font->family());
    PlayerActivity(true);
}

void frmOptionsSkins::cmdScrollbarColor_Click()
{
    // The swatch holds a Windows colour number and the dialog works with a Qt colour, hence a
    // conversion each way. Cancelling leaves swatch and flags as they were.
    const auto colour = ChooseColour(this, FromWinColor(SwatchColor()));
    if (!colour)
        return;
    SetSwatchColor(ToWinColor(*colour));
    // The swatch has no change signal like the text boxes, so the bookkeeping they leave to their
    // handlers is done here.
    if (gblnNewSkin) {
        EnableNewSkinSave();
    } else {
        blnSkinChanged = true;
        gblnSkinColorChanged = true;
        cmdUpdateSkin->setEnabled(true);
    }
    PlayerActivity(true);
}

void frmOptionsSkins::cmdScrollbarButtons_Click()
{
    const auto folder = ChooseFolder(this, {.title = QStringLiteral("Scrollbar Buttons Folder"),
                                            .folder = QDir(ProgramFolder()).filePath(QStringLiteral("Buttons")),
                                            .filter = QString()});
    // A cancelled dialog and an empty path both leave the box as it is.
    if (folder && !folder->isEmpty())
        txtScrollbarButtons->setText(*folder);
    PlayerActivity(true);
}

// Runs for typed text, for the font dialog's result and for text set by code. For a new skin it
// only checks whether saving is possible; for an existing one it marks the font row for
// UpdateSkin.
void frmOptionsSkins::txtDefaultFont_Change()
{
    if (gblnNewSkin) {
        EnableNewSkinSave();
    } else {
        gblnSkinFontChanged = true;
        cmdUpdateSkin->setEnabled(true);
    }
    PlayerActivity(false);
}

// The folder counterpart of txtDefaultFont_Change: its flag makes UpdateSkin copy files instead of
// storing a setting.
void frmOptionsSkins::txtScrollbarButtons_Change()
{
    if (gblnNewSkin) {
        EnableNewSkinSave();
    } else {
        gblnSkinFolderChanged = true;
        cmdUpdateSkin->setEnabled(true);
    }
    PlayerActivity(false);
}

// A new skin needs both a font and a folder. With a font chosen and the folder box still empty the
// button is not enabled; the colour is not asked for, as the swatch always has one.
void frmOptionsSkins::EnableNewSkinSave()
{
    if (!txtDefaultFont->text().isEmpty() && !txtScrollbarButtons->text().isEmpty())
        cmdUpdateSkin->setEnabled(true);
}

bool frmOptionsSkins::CreateSkin()
{
    const QString name = txtName->text();
    // CreateSkinFolder answers with the reason for a refusal, and an empty answer means the skin
    // was created.
    const QString refusal = CreateSkinFolder(txtScrollbarButtons->text(), SkinsRoot(), name, txtDefaultFont->text(),
                                             SwatchColor());
    if (!refusal.isEmpty()) {
        Tell(refusal);
        return false;
    }
    return true; // the new skin becomes the active one when its choice is saved
}

// Writes only what the three change flags name: font and colour as skin settings, the folder as
// files. The settings go first, and the outcome is shown in one message at the end.
void frmOptionsSkins::UpdateSkin()
{
    const QString name = txtName->text();
    std::vector<std::pair<QString, QString>> rows;
    if (gblnSkinFontChanged)
        rows.emplace_back(QStringLiteral("DefaultFont"), txtDefaultFont->text());
    if (gblnSkinColorChanged)
        rows.emplace_back(QStringLiteral("ScrollbarColor"), SettingText(SwatchColor()));
    // The look first, in one save: one the store refuses has said why and
    // changes nothing, the skin's files included.
    if (!rows.empty() && !SaveSkinSettings(name, rows))
        return;
    // Collects the files that could not be updated. It stays empty when the folder was not
    // changed.
    QStringList failed;
    if (gblnSkinFolderChanged)
        failed = UpdateSkinFiles(txtScrollbarButtons->text(), QDir(SkinsRoot()).filePath(name));
    // True if anything at all was written. A font or colour change counts because a refused store
    // has already returned. A folder change counts if at least one file succeeded: with every file
    // failed and no other change, this is false.
    const bool stored = gblnSkinFontChanged || gblnSkinColorChanged
                        || (gblnSkinFolderChanged && failed.size() < qsizetype(SkinUpdateFiles().size()));
    const SkinUpdateReport report = SkinUpdateOutcome(gstrActiveSkin, txtScrollbarButtons->text(), failed, stored);
    ShowErrorMessage({.message = report.message,
                      .icon = report.complete ? MessageIcon::BuiltIn : MessageIcon::Error,
                      .title = QStringLiteral("Velmora"),
                      .fatal = false,
                      .details = report.details});
}

// Creates or updates depending on the button's caption. A refused creation returns early, so the
// button stays enabled and the entered details remain.
void frmOptionsSkins::cmdUpdateSkin_Click()
{
    if (cmdUpdateSkin->text() == kSaveNewSkin) {
        if (!CreateSkin())
            return; // nothing was written; the details stay for another try
        // The steps depend on each other: the folders are searched again, the list is filled from
        // the result, and only then can the new name be selected for cmdOK_Click to read.
        SearchForSkins(SkinsRoot());
        FillSkinList();
        SelectSkin(txtName->text());
        ShowHideSkinDetails(false);
        gblnNewSkin = false;
        // cmdOK_Click takes the selected skin only with this flag set; code has made the
        // selection, so lstSkins_Change did not set it.
        blnSkinChanged = true;
        cmdOK_Click();
    } else {
        UpdateSkin();
    }
    gblnSkinFontChanged = gblnSkinColorChanged = gblnSkinFolderChanged = false;
    cmdUpdateSkin->setEnabled(false);
    // Set again after cmdOK_Click may have cleared it, so that the next Save stores the selected
    // skin and applies it to the screens even if its name is unchanged.
    blnSkinChanged = true;
    PlayerActivity(true);
}

void frmOptionsSkins::cmdDeleteSkin_Click()
{
    if (lstSkins->currentIndex() < 0)
        return;
    // The folder name drives the deletion, while the shown text is used only in the question.
    const QString folder = SelectedFolder();
    const QString shown = lstSkins->currentText();
    // The applied skin (the stored one) and the one being edited, which
    // "Edit Selected Skin" put into gstrActiveSkin, both stay.
    const QStringList inUse{ReadSetting(QStringLiteral("ActiveSkin")), gstrActiveSkin};
    if (const auto refusal = SkinDeletionRefusal(folder, inUse)) {
        Tell(refusal->message);
    } else if (AskQuestion(QStringLiteral("Are you sure you want to delete the skin - '%1' ?").arg(shown),
                           QStringLiteral("Velmora")) == 6) {
        // The skins in use are handed over here as well as to the check above. Whatever the
        // result, its message is shown and the folders are searched again, so the list matches
        // what is on disk.
        const SkinDeletionResult result = DeleteSkinFolder(folder, SkinsRoot(), inUse);
        Tell(result.message);
        SearchForSkins(SkinsRoot());
        FillSkinList();
        // The refill has dropped the selection, so the list goes back to the active skin.
        SelectSkin(gstrActiveSkin);
    }
    PlayerActivity(true);
}
