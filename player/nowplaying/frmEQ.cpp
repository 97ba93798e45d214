/*
 * Builds the equalizer screen in code and keeps three things in step: the nine sliders, the band
 * values in gintEQBand and what both players are given. The sliders hold the live state: Bands
 * reads them, and SetEQ passes that reading to the players. Loading a preset fills gintEQBand
 * first, then the sliders, then the players. Saving runs in two halves, with the bands recorded at
 * the button press and written once the on-screen keyboard hands back a name. Skin and keyboard
 * callbacks are registered in the constructor and withdrawn in the destructor.
 */
#include "player/nowplaying/frmEQ.h"

#include "common/PlayerSettings.h"
#include "common/SettingsStore.h"
#include "platform/SkinnedButton.h"
#include "platform/Slider.h"
#include "platform/Twips.h"
#include "platform/WinColor.h"
#include "player/base/PlayerInput.h"
#include "player/base/Prompts.h"
#include "player/looks/ButtonLookMenu.h"
#include "player/nowplaying/NowPlayingAreaState.h"
#include "player/nowplaying/NowPlayingWidgets.h"
#include "player/shell/KeyboardScreen.h"
#include "player/base/ScreenInterface.h"
#include "player/base/ScreenRegistry.h"
#include "player/base/ShellWidgets.h"
#include "skins/SkinScreens.h"

#include <QCheckBox>
#include <QFrame>
#include <QLabel>
#include <QListWidget>
#include <QMenu>
#include <QMouseEvent>
#include <QPainter>
#include <QPointer>

namespace {

// The slider row in twips. The step runs from one slider's left edge to the next, so the clear gap
// between two sliders is 885 - 450 = 435.
constexpr int kSliderLeft = 2295;
constexpr int kSliderStep = 885;
constexpr int kSliderTop = 240;
constexpr int kSliderWidth = 450;
constexpr int kSliderHeight = 5250;

// Indexed by band from 0, while the object names and the stored preset keys count from 1: "600 Hz"
// belongs to EQ1.
const char* const kBandCaptions[9] = {"600 Hz",  "1.0 kHz", "1.7 kHz", "2.4 kHz", "3.0 kHz",
                                      "3.7 kHz", "4.3 kHz", "5.0 kHz", "8.0 kHz"};

// A QPointer turns null by itself when the form is deleted, so EqualizerForm does not return a
// dangling pointer.
QPointer<frmEQ> gForm;

// The preset buttons' look menu: the full menu with "Edit Button Text"
// (the caption kept with the skin under the name followed by "Caption"),
// copied to all four in this order.
const looks::ButtonMenuTable& PresetButtonLooks()
{
    // Built on the first call and shared afterwards. The names must match the object names set in
    // buildPresets.
    static const looks::ButtonMenuTable table = [] {
        looks::ButtonMenuTable t;
        t.form = QStringLiteral("frmEQ");
        looks::LookGroup group;
        for (const char* name : {"cmdResetEQ", "cmdLoadPreset", "cmdSavePreset", "cmdDeletePreset"})
            group.buttons << looks::ButtonRef{QLatin1String(name)};
        t.groups = {group};
        return t;
    }();
    return table;
}

// Band 0 starts at 2295 and band 8 at 2295 + 885 * 8 = 9375.
int SliderLeft(int band) { return kSliderLeft + kSliderStep * band; }
// The row's middle, where the sliders stand at 0.
int MiddleTwips() { return kSliderTop + kSliderHeight / 2; }

QFont DesignFont(double points, bool bold)
{
    QFont font(QStringLiteral("Arial"));
    font.setPointSizeF(points);
    font.setBold(bold);
    return font;
}

} // namespace

frmEQ::frmEQ(QWidget* parent) : ScreenBase(parent, kScreenHostWidthTwips, kScreenHostHeightTwips)
{
    setObjectName(QStringLiteral("frmEQ"));
    // Set before the skin is applied below: ApplyEQSkin is a free function that gets no form
    // pointer, and from here on EqualizerForm() answers with this screen.
    gForm = this;
    QPalette palette = this->palette();
    palette.setColor(QPalette::Window, FromWinColor(0x800000));
    setPalette(palette);
    frmMain = MakeShape(this, QStringLiteral("frmMain"), TwipsRect(360, 75, 12405, 8790), 3, 0xFF0000);
    buildSliders();
    buildPresets();
    buildMenu();
    RegisterSkinStep(SkinStep::EQ, [](bool first) { ApplyEQSkin(first); });
    // The callback captures this, so the destructor has to withdraw it. An empty name falls back
    // on gstrEQPresetName, which cmdSavePreset_Click cleared, and if that is still empty nothing
    // is saved. The values written are those recorded in gintEQBand at the button press.
    RegisterKeyboardMode(kKeyboardEqualizerPreset,
                         {[this](const QString& name) {
                              if (!name.isEmpty())
                                  gstrEQPresetName = name;
                              if (gstrEQPresetName.isEmpty() || !SaveEQPreset(gstrEQPresetName, gintEQBand))
                                  return;
                              // The refill leaves the list without a selection, so the new preset
                              // can be selected only after it.
                              GetPresets();
                              SelectPreset(gstrEQPresetName);
                              SetEQ();
                              WriteSetting(QStringLiteral("EQPreset"), gstrEQPresetName);
                          },
                          {},
                          ScreenId::EQ});
    // The load: the look, the sliders from the band values, both players, the list.
    ApplyEQSkin(true);
    // The sliders are filled first because SetEQ sends the players whatever the sliders show, not
    // gintEQBand.
    SetSliders(gintEQBand);
    SetEQ();
    GetPresets();
}

frmEQ::~frmEQ()
{
    // The band values outlive the screen.
    gintEQBand = Bands();
    // If a newer equalizer screen has taken over gForm, the registrations are its own and must
    // stay.
    if (gForm == this) {
        RegisterSkinStep(SkinStep::EQ, {});
        RegisterKeyboardMode(kKeyboardEqualizerPreset, {});
    }
}

frmEQ* EqualizerForm()
{
    return gForm;
}

void frmEQ::buildSliders()
{
    for (int band = 0; band < 9; ++band) {
        auto* slider = new Slider(Qt::Vertical, this);
        slider->setObjectName(QStringLiteral("EQ%1").arg(band + 1));
        slider->setGeometry(TwipsRect(SliderLeft(band), kSliderTop, kSliderWidth, kSliderHeight));
        // The 256 values of a signed byte, with one more step below 0 than above it.
        slider->setRange(-128, 127);
        // +127 at the top: up is louder.
        slider->setInvertedAppearance(true);
        slider->setValue(0);
        // Lets the form's eventFilter see a right click before the slider does, so that it opens
        // the look menu instead of moving the slider.
        slider->installEventFilter(this);
        // Both signals lead to the same call. SetEQ reads all nine sliders again, so it need not
        // know which one moved.
        connect(slider, &Slider::userChanged, this, [this] { SetEQ(); });
        connect(slider, &Slider::userScrolling, this, [this] { SetEQ(); });
        EQ[size_t(band)] = slider;

        // Centres a caption 735 wide under a slider 450 wide. For band 0 the left edge is 2295 +
        // 225 - 367 = 2153, so the caption sticks out about equally on both sides.
        const QRect place = TwipsRect(SliderLeft(band) + kSliderWidth / 2 - 735 / 2, 5520, 735, 255);
        // The shadow is created before its label because siblings stack in creation order; the
        // other way round it would cover the text.
        QLabel* shadow = MakeTextLabel(this, QStringLiteral("lbl%1Shadow").arg(band + 1),
                                       place.translated(TwipsToPixels(30), TwipsToPixels(30)),
                                       QLatin1String(kBandCaptions[band]));
        QLabel* label = MakeTextLabel(this, QStringLiteral("lbl%1").arg(band + 1), place,
                                      QLatin1String(kBandCaptions[band]));
        for (QLabel* each : {shadow, label}) {
            each->setAlignment(Qt::AlignCenter);
            each->setFont(DesignFont(8, true));
        }
        SetLabelColor(shadow, 0);
        SetLabelColor(label, 0x00FFFF);
        // The labels open the look menu too.
        label->setAttribute(Qt::WA_TransparentForMouseEvents, false);
        label->installEventFilter(this);
        lbl[size_t(band)] = label;
        lblShadow[size_t(band)] = shadow;
    }
    // The zero line behind the sliders, 300 twips longer than the row at either end: it starts at
    // 1995 and runs 885 * 8 + 450 + 600 = 8130 to 10125, where the last slider ends at 9825. Being
    // two pixels high, it starts one pixel above the middle.
    Line1 = MakeShape(this, QStringLiteral("Line1"),
                      QRect(TwipsToPixels(kSliderLeft - 300), TwipsToPixels(MiddleTwips()) - 1,
                            TwipsToPixels(kSliderStep * 8 + kSliderWidth + 600), 2),
                      1, 0x00FFFF);
    // The order of these two calls matters. The frame is lowered last and so ends at the very
    // bottom, with the line above it and the sliders above both. Swapped, a filled frame would
    // hide the line.
    Line1->lower();
    frmMain->lower();

    const QRect note = TwipsRect(465, 5925, 11235, 315);
    const QString text = QStringLiteral(
        "Please be advised that the graphic equalizer will only affect MP3 files, NOT wma files or any video files.");
    QLabel* noteShadow = MakeTextLabel(this, QStringLiteral("lblNoteShadow"),
                                       note.translated(TwipsToPixels(15), TwipsToPixels(15)), text);
    lblNote = MakeTextLabel(this, QStringLiteral("lblNote"), note, text);
    for (QLabel* each : {noteShadow, lblNote}) {
        each->setAlignment(Qt::AlignCenter);
        each->setFont(DesignFont(9, true));
    }
    SetLabelColor(noteShadow, ToWinColor(palette().color(QPalette::Inactive, QPalette::Mid)));
    SetLabelColor(lblNote, 0x0000FF);
}

void frmEQ::buildPresets()
{
    cmdResetEQ = MakeButton(this, QStringLiteral("cmdResetEQ"), QStringLiteral("Reset"), {10260, 2640, 1785, 495});
    cmdLoadPreset = MakeButton(this, QStringLiteral("cmdLoadPreset"), QStringLiteral("Load Preset"), {7380, 6840, 1785, 495});
    cmdSavePreset = MakeButton(this, QStringLiteral("cmdSavePreset"), QStringLiteral("Save Preset"), {7380, 7500, 1785, 495});
    cmdDeletePreset =
        MakeButton(this, QStringLiteral("cmdDeletePreset"), QStringLiteral("Delete Preset"), {7380, 8145, 1785, 495});
    connect(cmdResetEQ, &QAbstractButton::clicked, this, &frmEQ::cmdResetEQ_Click);
    connect(cmdLoadPreset, &QAbstractButton::clicked, this, &frmEQ::cmdLoadPreset_Click);
    connect(cmdSavePreset, &QAbstractButton::clicked, this, &frmEQ::cmdSavePreset_Click);
    connect(cmdDeletePreset, &QAbstractButton::clicked, this, &frmEQ::cmdDeletePreset_Click);
    // The menu table lists the buttons by the object names given above, so a button renamed here
    // must be renamed in PresetButtonLooks as well.
    looks::AttachLookMenus(this, PresetButtonLooks());

    const QRect heading = TwipsRect(3000, 6420, 4155, 330);
    QLabel* headingShadow = MakeTextLabel(this, QStringLiteral("lblPresets2"),
                                          heading.translated(TwipsToPixels(30), TwipsToPixels(30)),
                                          QStringLiteral("Saved Presets"));
    lblPresets = MakeTextLabel(this, QStringLiteral("lblPresets"), heading, QStringLiteral("Saved Presets"));
    for (QLabel* each : {headingShadow, lblPresets})
        each->setFont(DesignFont(10, true));
    SetLabelColor(headingShadow, 0);
    SetLabelColor(lblPresets, 0xFFFFFF);

    lstPresets = new QListWidget(this);
    lstPresets->setObjectName(QStringLiteral("lstPresets"));
    lstPresets->setGeometry(TwipsRect(3000, 6840, 4155, 1785));
    lstPresets->setFont(DesignFont(10, true));
    connect(lstPresets, &QListWidget::itemClicked, this, &frmEQ::lstPresets_Click);
    // The first click of a double click has already selected the entry, so cmdLoadPreset_Click
    // finds it through SelectedPreset.
    connect(lstPresets, &QListWidget::itemDoubleClicked, this, &frmEQ::cmdLoadPreset_Click);

    chkEQ = new QCheckBox(QStringLiteral("Enable Equalizer"), this);
    chkEQ->setObjectName(QStringLiteral("chkEQ"));
    // SetEQ tests this box although it is hidden. Left unchecked, slider moves would no longer
    // reach the players.
    chkEQ->setChecked(true);
    chkEQ->hide();
}

void frmEQ::buildMenu()
{
    mnuColor = new QMenu(QStringLiteral("Background"), this);
    mnuColor->setObjectName(QStringLiteral("mnuColor"));
    struct Item {
        const char* name;
        const char* caption;
        void (frmEQ::*click)();
    };
    // Each entry pairs an object name and a caption with the method it runs, so a new item needs
    // one more line here and its method.
    for (const Item& item : {Item{"mnuSliderColors", "Sliders Color", &frmEQ::mnuSliderColors_Click},
                             Item{"mnuTickColor", "Ticks Color", &frmEQ::mnuTickColor_Click},
                             Item{"mnuLabelColor", "Labels Color", &frmEQ::mnuLabelColor_Click},
                             Item{"mnuLabelFont", "Labels Font", &frmEQ::mnuLabelFont_Click}}) {
        QAction* action = mnuColor->addAction(QLatin1String(item.caption));
        action->setObjectName(QLatin1String(item.name));
        connect(action, &QAction::triggered, this, item.click);
    }
}

EQBands frmEQ::Bands() const
{
    // Rounds to whole steps, since presets and players take integers. In the default rounding mode
    // a half goes to the even neighbour: 2.5 gives 2 and 3.5 gives 4.
    EQBands bands{};
    for (int band = 0; band < 9; ++band)
        bands[size_t(band)] = int(std::nearbyint(EQ[size_t(band)]->value()));
    return bands;
}

void frmEQ::SetSliders(const EQBands& bands)
{
    for (int band = 0; band < 9; ++band)
        EQ[size_t(band)]->setValue(bands[size_t(band)]);
}

void frmEQ::SetEQ()
{
    // The box is checked and hidden: the equalizer is always on.
    const EQBands bands = Bands();
    if (chkEQ->isChecked())
        ApplyEQToPlayers(bands);
    PlayerActivity(false);
}

void frmEQ::GetPresets()
{
    lstPresets->clear();
    lstPresets->addItems(EQPresetNames());
    lstPresets->setCurrentRow(-1);
    lstPresets->clearSelection();
}

void frmEQ::SelectPreset(const QString& name)
{
    lstPresets->clearSelection();
    lstPresets->setCurrentRow(-1);
    // MatchFixedString ignores case, so "rock" finds "Rock". With several matches the first one is
    // selected.
    const auto found = lstPresets->findItems(name, Qt::MatchFixedString);
    if (!name.isEmpty() && !found.isEmpty())
        lstPresets->setCurrentItem(found.first());
}

QString frmEQ::SelectedPreset() const
{
    const QListWidgetItem* item = lstPresets->currentItem();
    // Qt tracks the current item and the selection separately, and an item can be current without
    // being selected. Both are required here, otherwise a cleared list could still name a preset.
    return item && item->isSelected() ? item->text() : QString();
}

void frmEQ::ResetEQ()
{
    // The empty braces make a band array of nine zeros, which is the flat setting. The players get
    // it directly rather than through SetEQ, so the hidden box is not consulted. The remembered
    // preset name is emptied as well, because flat belongs to no preset.
    SetSliders({});
    ApplyEQToPlayers({});
    lstPresets->clearSelection();
    lstPresets->setCurrentRow(-1);
    WriteSetting(QStringLiteral("EQPreset"), QString());
}

void frmEQ::cmdResetEQ_Click()
{
    ResetEQ();
    PlayerActivity(true);
}

void frmEQ::cmdLoadPreset_Click()
{
    // Taken once at the start, so the bands read, the name remembered and the selection tested all
    // concern the same preset. Band 0 is read from the key "EQ1". A stored 0 is applied like any
    // other number, as the test asks whether there is a value, not whether it is nonzero.
    const QString name = SelectedPreset();
    if (!name.isEmpty()) {
        // A band without a row, or with text that is not a number, keeps its value.
        for (int band = 0; band < 9; ++band)
            if (const auto value = EQBandValue(GetEQSetting(name, QStringLiteral("EQ%1").arg(band + 1))))
                gintEQBand[size_t(band)] = *value;
        SetSliders(gintEQBand);
        SetEQ();
        WriteSetting(QStringLiteral("EQPreset"), name);
    }
    PlayerActivity(true);
}

void frmEQ::cmdSavePreset_Click()
{
    // Records the bands now, since the name arrives later through the keyboard callback, which
    // saves gintEQBand.
    gintEQBand = Bands();
    // Forgets the previous name, so that a keyboard closed without text does not overwrite the
    // preset saved last.
    gstrEQPresetName.clear();
    if (auto* keyboard = ScreenOf<KeyboardScreen>())
        keyboard->ShowKeyboard(kKeyboardEqualizerPreset, QStringLiteral("Enter The Name Of The New Equalizer Preset:"));
    PlayerActivity(true);
}

void frmEQ::cmdDeletePreset_Click()
{
    // The selection must be read before GetPresets clears it. The reset afterwards keeps a deleted
    // preset from staying in effect or being remembered.
    DeleteEQPreset(SelectedPreset());
    GetPresets();
    ResetEQ();
    PlayerActivity(true);
}

void frmEQ::lstPresets_Click()
{
    PlayerActivity(true);
}

void frmEQ::ShowColorMenu()
{
    if (gblnShowMenus) {
        RunMenu(mnuColor);
    }
}

void frmEQ::mousePressEvent(QMouseEvent* event)
{
    if (event->button() == Qt::RightButton)
        ShowColorMenu();
    ScreenBase::mousePressEvent(event);
}

bool frmEQ::eventFilter(QObject* watched, QEvent* event)
{
    // The type is tested first because the cast is valid for mouse events only. Returning true
    // swallows the right click; other events go on to the slider or label as usual.
    if (event->type() == QEvent::MouseButtonPress &&
        static_cast<QMouseEvent*>(event)->button() == Qt::RightButton) {
        ShowColorMenu();
        return true;
    }
    return ScreenBase::eventFilter(watched, event);
}

void frmEQ::paintEvent(QPaintEvent* event)
{
    // The base class paints first, so the scale drawn below lies on top of it. Child widgets paint
    // later and cover the scale where they overlap.
    ScreenBase::paintEvent(event);
    // The scale: five ticks above and five below the middle in each gap,
    // each with a black shadow.
    QPainter painter(this);
    // The first slider's colour stands for all nine, so the scale is drawn in one colour.
    const QColor tick = FromWinColor(EQ[0]->tickColor());
    for (int gap = 0; gap < 8; ++gap) {
        // Centres a tick 240 long in the 435 gap: (435 - 240) / 2 = 97, so the first gap's ticks
        // start at 2295 + 450 + 97 = 2842.
        const int left = SliderLeft(gap) + kSliderWidth + (kSliderStep - kSliderWidth - 240) / 2;
        for (int k = -5; k <= 5; ++k) {
            if (k == 0)
                continue;
            // The middle is 2865, so the ticks run from 465 to 5265, inside the slider row's 240
            // to 5490. Step 0 is skipped because Line1 marks it.
            const int y = MiddleTwips() + k * 480;
            // The shadow comes first in the list, so the coloured tick is drawn over it.
            for (const auto& [colour, dx, dy] : {std::tuple{QColor(Qt::black), 30, 15}, std::tuple{tick, 0, 0}}) {
                painter.setPen(colour);
                painter.drawLine(TwipsToPixels(left + dx), TwipsToPixels(y + dy), TwipsToPixels(left + 240 + dx),
                                 TwipsToPixels(y + dy));
            }
        }
    }
    // A rule along the bottom of the note, in the tick colour over a black shadow. Its ends match
    // the note's box: 465 + 11235 = 11700 across and 5925 + 315 = 6240 down.
    painter.setPen(Qt::black);
    painter.drawLine(TwipsToPixels(465 + 15), TwipsToPixels(6240 + 15), TwipsToPixels(11700 + 15),
                     TwipsToPixels(6240 + 15));
    painter.setPen(tick);
    painter.drawLine(TwipsToPixels(465), TwipsToPixels(6240), TwipsToPixels(11700), TwipsToPixels(6240));
}
