/*
 * Builds the Configurator's main window and carries out what its controls ask for. The constructor
 * creates the controls, connects them and then loads the settings and the library list, in that
 * order. Choosing a library sets gstrCurrentMusicLibrary, and the song count found there decides
 * the build button's caption and whether OK and Launch can be used. A build switches the window
 * between a busy and an idle state, and closing is put off while a run is active. Settings are
 * stored by OK and Launch, while several check boxes also update shared globals at once.
 */
#include "configurator/window/frmStartUp.h"

#include "common/ErrorReport.h"
#include "common/Globals.h"
#include "common/LibraryNames.h"
#include "common/PlayerInstance.h"
#include "common/ProgramContext.h"
#include "common/SettingsStore.h"
#include "common/Version.h"
#include "configurator/library/BlankTags.h"
#include "configurator/library/BuildLog.h"
#include "configurator/library/BuildState.h"
#include "configurator/library/Compaction.h"
#include "configurator/library/CoverArt.h"
#include "configurator/library/CoverLookup.h"
#include "configurator/library/LibraryTables.h"
#include "configurator/window/BuildRun.h"
#include "configurator/window/ConfiguratorState.h"
#include "configurator/window/LibraryActions.h"
#include "configurator/window/fraPassword.h"
#include "configurator/window/fraPlaylists.h"
#include "platform/ButtonApi.h"
#include "platform/DesignFonts.h"
#include "platform/SkinnedButton.h"
#include "platform/Twips.h"
#include "platform/WinColor.h"

#include <QCloseEvent>
#include <QDir>
#include <QFile>
#include <QInputDialog>
#include <QKeyEvent>
#include <QMenu>
#include <QPrintDialog>
#include <QPrinter>
#include <QProcess>

namespace {

// The window currently registered, or null. The constructor sets it and the destructor clears it;
// it does not own the window.
frmStartUp* gStartUpWindow = nullptr;

// Geometry helper: places a child by its design numbers in twips.
template <typename W>
W* Place(W* widget, int left, int top, int width, int height)
{
    widget->setGeometry(TwipsRect(left, top, width, height));
    // Handed back so that creating, placing and storing a widget fit in one expression.
    return widget;
}

QLabel* MakeLabel(QWidget* parent, const QString& name, const QString& caption)
{
    auto* label = new QLabel(caption, parent);
    label->setObjectName(name);
    // Labels made here later show file names and tag texts, which must appear literally even when
    // they look like markup.
    label->setTextFormat(Qt::PlainText);
    return label;
}

QCheckBox* MakeCheck(QWidget* parent, const QString& name, const QString& caption)
{
    auto* box = new QCheckBox(caption, parent);
    box->setObjectName(name);
    return box;
}

SkinnedButton* MakeButton(QWidget* parent, const QString& name, const QString& caption)
{
    auto* button = new SkinnedButton(caption, parent);
    button->setObjectName(name);
    abmButtonSubclassEx(parent, button, 0);
    // The same call renames cmdDatabase and cmdCancel later on, as the library fills and a build
    // starts or ends.
    abmSetCaption(button, caption);
    // The Configurator's own look: navy glass with white captions and a
    // gold hover, in step with the delivered skin.
    abmSetShape(button, 1);
    abmSetSurface(button, 5);
    abmSetBackColor(button, WinRgb(28, 44, 78));
    abmSetBackColorMouseOver(button, WinRgb(196, 150, 54));
    abmSetForeColor(button, WinRgb(255, 255, 255));
    return button;
}

QFrame* MakeFrame(QWidget* parent, const QString& name)
{
    auto* frame = new QFrame(parent);
    frame->setObjectName(name);
    frame->setFrameShape(QFrame::StyledPanel);
    return frame;
}

// The position of a name is the number of its page in m_frames, so this order must match the order
// of the addWidget calls in BuildControls.
const QStringList kFrameEntries = {QStringLiteral("Music Libraries"), QStringLiteral("Album Covers"),
                                   QStringLiteral("Options"), QStringLiteral("Playlists"), QStringLiteral("Password")};
// Kept out of kFrameEntries because the entry joins the list only once there is a log to show.
const QString kLogFileEntry = QStringLiteral("Log File");

} // namespace

frmStartUp* StartUpWindow() { return gStartUpWindow; }

frmStartUp::frmStartUp(QWidget* parent) : QWidget(parent)
{
    // Registered before anything else, so code that runs during Form_Load can already find the
    // window through StartUpWindow.
    gStartUpWindow = this;
    setObjectName(QStringLiteral("frmStartUp"));
    setWindowTitle(NormalTitle());
    setFixedSize(TwipsToPixels(10800), TwipsToPixels(7320));
    // The frames are laid out for the design font, not the system's sans.
    setFont(DesignWindowFont());
    abmContainerSubclass(this);
    // The controls must exist before they are connected, and they must be connected before
    // Form_Load, which relies on the signals to show the first frame and to carry settings into
    // the globals.
    BuildControls();
    WireHandlers();
    Form_Load();
}

frmStartUp::~frmStartUp()
{
    abmContainerUnsubclass(this);
    // The test keeps the registration of another window that has taken this one's place.
    if (gStartUpWindow == this)
        gStartUpWindow = nullptr;
}

QString frmStartUp::NormalTitle() { return QStringLiteral("Velmora Configurator ") + VersionText(); }

void frmStartUp::BuildControls()
{
    lstFrames = Place(new QListWidget(this), 120, 120, 2400, 5520);
    lstFrames->setObjectName(QStringLiteral("lstFrames"));
    lstFrames->addItems(kFrameEntries);

    fraBuildOptions = Place(MakeFrame(this, QStringLiteral("fraBuildOptions")), 2640, 120, 8040, 5520);
    m_frames = new QStackedWidget(fraBuildOptions);
    // Inset by four pixels, not twips, so the pages do not cover the frame's border. The frame
    // already has its size here because Place has run.
    m_frames->setGeometry(fraBuildOptions->rect().adjusted(4, 4, -4, -4));
    // Pages are added in the order of kFrameEntries with the log page last, since ShowFrame finds
    // that one as count() - 1. A new page goes just before the log page, and its name at the end
    // of kFrameEntries.
    m_frames->addWidget(BuildMusicLibrariesFrame());
    m_frames->addWidget(BuildAlbumCoversFrame());
    m_frames->addWidget(BuildOptionsFrame());
    // Created without a parent, as the other pages are; addWidget makes the stack its owner.
    fraPlaylistsFrame = new fraPlaylists;
    m_frames->addWidget(fraPlaylistsFrame);
    fraPasswordFrame = new fraPassword;
    m_frames->addWidget(fraPasswordFrame);
    m_frames->addWidget(BuildLogFrame());

    // Created after fraBuildOptions and in the same place, so it lies on top of it when shown.
    BuildProgressFrame();

    lblSongCount = Place(MakeLabel(this, QStringLiteral("lblSongCount"), {}), 120, 5760, 10560, 300);
    lblDownloadStatus = Place(MakeLabel(this, QStringLiteral("lblDownloadStatus"), {}), 120, 6120, 10560, 300);
    BuildButtons();
}

QWidget* frmStartUp::BuildMusicLibrariesFrame()
{
    auto* frame = new QWidget;
    frame->setObjectName(QStringLiteral("fraMusicLibraries"));
    Place(MakeLabel(frame, QStringLiteral("lblMusic"), QStringLiteral("Music Path (the folder that holds your music):")),
          120, 120, 7500, 300);
    txtMusic = Place(new QLineEdit(frame), 120, 450, 6120, 360);
    txtMusic->setObjectName(QStringLiteral("txtMusic"));
    cmdBrowse = Place(MakeButton(frame, QStringLiteral("cmdBrowse"), QStringLiteral("Browse...")), 6360, 420, 1440, 420);

    Place(MakeLabel(frame, QStringLiteral("lblMusicLibrary"), QStringLiteral("Music Library:")), 120, 1080, 7500, 300);
    cboMusicLibrary = Place(new QComboBox(frame), 120, 1410, 4200, 360);
    cboMusicLibrary->setObjectName(QStringLiteral("cboMusicLibrary"));
    // Names can be picked but not typed, so the current text comes from the listed libraries.
    cboMusicLibrary->setEditable(false);
    cmdNewLibrary = Place(MakeButton(frame, QStringLiteral("cmdNewLibrary"), QStringLiteral("Create New")), 4440, 1380, 1620, 420);
    cmdDeleteLibrary = Place(MakeButton(frame, QStringLiteral("cmdDeleteLibrary"), QStringLiteral("Delete")), 6180, 1380, 1620, 420);
    cmdClear = Place(MakeButton(frame, QStringLiteral("cmdClear"), QStringLiteral("Clear Library")), 4440, 1920, 3360, 420);

    chkWatchFolder = Place(MakeCheck(frame, QStringLiteral("chkWatchFolder"),
                                     QStringLiteral("Watch The Music Path For Changes When The Configurator Starts?")),
                           120, 2700, 7680, 360);
    // The caption is a label of its own, so the check box in front of it has an empty one.
    lblAutoLaunch = Place(MakeLabel(frame, QStringLiteral("lblAutoLaunch"),
                                    QStringLiteral("Automatically Launch Velmora After Build/Update?")),
                          480, 3180, 7320, 360);
    chkAutoLaunch = Place(MakeCheck(frame, QStringLiteral("chkAutoLaunch"), {}), 120, 3180, 360, 360);
    return frame;
}

QWidget* frmStartUp::BuildAlbumCoversFrame()
{
    auto* frame = new QWidget;
    frame->setObjectName(QStringLiteral("fraAlbumCovers"));
    chkDownloadCoverArt = Place(
        MakeCheck(frame, QStringLiteral("chkDownloadCoverArt"),
                  QStringLiteral("Automatically Download Cover Art During Build/Update? (Requires Active Internet Connection)")),
        120, 120, 7800, 360);
    chkExtractEmbeddedArt = Place(MakeCheck(frame, QStringLiteral("chkExtractEmbeddedArt"),
                                            QStringLiteral("Extract Cover Art Embedded In ID3 Tags To The Album's Folder?")),
                                  120, 540, 7800, 360);
    // Makes a square, boxed pane. The lefts leave 120 twips between neighbours: the large pane
    // ends at 120 + 3600 = 3720 and the medium one starts at 3840, ends at 6240, and the small one
    // starts at 6360.
    const auto pane = [frame](const QString& name, int left, int size) {
        auto* label = Place(new QLabel(frame), left, 1140, size, size);
        label->setObjectName(name);
        label->setFrameShape(QFrame::Box);
        label->setAlignment(Qt::AlignCenter);
        // A picture keeps its own size in the pane, centred, instead of being stretched to fill
        // it.
        label->setScaledContents(false);
        return label;
    };
    wbAlbumCoverLarge = pane(QStringLiteral("wbAlbumCoverLarge"), 120, 3600);
    wbAlbumCoverMedium = pane(QStringLiteral("wbAlbumCoverMedium"), 3840, 2400);
    wbAlbumCoverSmall = pane(QStringLiteral("wbAlbumCoverSmall"), 6360, 1200);
    return frame;
}

QWidget* frmStartUp::BuildOptionsFrame()
{
    auto* frame = new QWidget;
    frame->setObjectName(QStringLiteral("fraOptions"));
    chkLogFile = Place(MakeCheck(frame, QStringLiteral("chkLogFile"), QStringLiteral("Create Log File Of Build/Update?")),
                       120, 120, 5000, 360);
    lstLogType = Place(new QComboBox(frame), 5280, 120, 2400, 360);
    lstLogType->setObjectName(QStringLiteral("lstLogType"));
    // LoadSettings selects the first entry by its text, so a changed caption must be changed there
    // too.
    lstLogType->addItems({QStringLiteral("Text File"), QStringLiteral("XML File")});
    chkBlankTags = Place(
        MakeCheck(frame, QStringLiteral("chkBlankTags"),
                  QStringLiteral("Attempt To Update Blank ID3 Tags From Filenames And/Or Folders?")),
        120, 660, 7800, 360);
    Place(MakeLabel(frame, QStringLiteral("lblBlankTagFormat"), QString::fromLatin1(kBlankTagFormatHint)),
          480, 1080, 9600, 300);
    txtBlankTagFormat = Place(new QLineEdit(frame), 480, 1410, 4800, 360);
    txtBlankTagFormat->setObjectName(QStringLiteral("txtBlankTagFormat"));
    // The player's options menu can be hidden from the player itself; this
    // is the way back.
    chkShowOptionsButton = Place(MakeCheck(frame, QStringLiteral("chkShowOptionsButton"),
                                           QStringLiteral("Show The Options Button In Velmora?")),
                                 120, 1980, 7800, 360);
    return frame;
}

QWidget* frmStartUp::BuildLogFrame()
{
    fraLogFile = new QFrame;
    fraLogFile->setObjectName(QStringLiteral("fraLogFile"));
    Place(MakeLabel(fraLogFile, QStringLiteral("lblLogHint"),
                    QStringLiteral("To print the log file, right click anywhere in the document and select Print from "
                                   "the dropdown menu.")),
          120, 60, 7800, 300);
    wbLogFile = Place(new QTextBrowser(fraLogFile), 120, 420, 7800, 4920);
    wbLogFile->setObjectName(QStringLiteral("wbLogFile"));
    // A click on a link must not replace the log with another document.
    wbLogFile->setOpenLinks(false);
    // The hint above names the menu's Print item.
    wbLogFile->setContextMenuPolicy(Qt::CustomContextMenu);
    // The position arrives in the viewport's coordinates, hence the mapping through the viewport.
    // The temporary pointer keeps the menu alive until exec returns and then deletes it.
    connect(wbLogFile, &QWidget::customContextMenuRequested, this, [this](const QPoint& at) {
        LogFileMenu(at)->exec(wbLogFile->viewport()->mapToGlobal(at));
    });
    return fraLogFile;
}

// Extends the browser's standard menu with a Print item. The caller owns the menu and has to keep
// it for as long as it is open.
std::unique_ptr<QMenu> frmStartUp::LogFileMenu(const QPoint& at)
{
    std::unique_ptr<QMenu> menu(wbLogFile->createStandardContextMenu(at));
    menu->addSeparator();
    QAction* print = menu->addAction(QStringLiteral("Print..."));
    print->setObjectName(QStringLiteral("mnuPrintLog"));
    connect(print, &QAction::triggered, this, &frmStartUp::PrintLogFile);
    return menu;
}

void frmStartUp::PrintLogFile()
{
    QTextDocument& log = *wbLogFile->document();
    // When m_logPrinter is set, it receives the document and no dialog is opened.
    if (m_logPrinter) {
        m_logPrinter(log);
        return;
    }
    QPrinter printer;
    // The dialog writes the user's choices into this printer object, so the same object must be
    // passed to print. Cancelling the dialog prints nothing.
    QPrintDialog dialog(&printer, this);
    dialog.setWindowTitle(QStringLiteral("Print Log File"));
    if (dialog.exec() == QDialog::Accepted)
        log.print(&printer);
}

void frmStartUp::BuildProgressFrame()
{
    // Same place and size as fraBuildOptions: one of the two is meant to be visible at a time, and
    // EnterIdleState switches back to the options.
    fraBuild = Place(MakeFrame(this, QStringLiteral("fraBuild")), 2640, 120, 8040, 5520);
    lblBuildFile = Place(MakeLabel(fraBuild, QStringLiteral("lblBuildFile"), QStringLiteral("Current File:")), 120, 120, 7800, 300);
    lblCurrentFile = Place(MakeLabel(fraBuild, QStringLiteral("lblCurrentFile"), {}), 120, 450, 7800, 600);
    lblCurrentFile->setWordWrap(true);
    lblArtist = Place(MakeLabel(fraBuild, QStringLiteral("lblArtist"), QStringLiteral("Artist:")), 120, 1260, 1200, 300);
    lblTitle = Place(MakeLabel(fraBuild, QStringLiteral("lblTitle"), QStringLiteral("Title:")), 120, 1620, 1200, 300);
    lblAlbum = Place(MakeLabel(fraBuild, QStringLiteral("lblAlbum"), QStringLiteral("Album:")), 120, 1980, 1200, 300);
    lblBuildArtist = Place(MakeLabel(fraBuild, QStringLiteral("lblBuildArtist"), {}), 1380, 1260, 6540, 300);
    lblBuildTitle = Place(MakeLabel(fraBuild, QStringLiteral("lblBuildTitle"), {}), 1380, 1620, 6540, 300);
    lblBuildAlbum = Place(MakeLabel(fraBuild, QStringLiteral("lblBuildAlbum"), {}), 1380, 1980, 6540, 300);
    imgBuildAlbumCover = Place(new QLabel(fraBuild), 120, 2460, 2880, 2880);
    imgBuildAlbumCover->setObjectName(QStringLiteral("imgBuildAlbumCover"));
    imgBuildAlbumCover->setAlignment(Qt::AlignCenter);
    fraBuild->hide();
}

void frmStartUp::BuildButtons()
{
    // The buttons share one row with gaps of 120 twips: cmdDatabase ends at 120 + 2520 = 2640 and
    // cmdLaunch starts at 2760. The last one ends at 9120 + 1560 = 10680, which leaves 120 to the
    // window's edge at 10800, so a wider button means moving those after it.
    const int top = 6600;
    cmdDatabase = Place(MakeButton(this, QStringLiteral("cmdDatabase"), QStringLiteral("Build Music Library")), 120, top, 2520, 540);
    cmdLaunch = Place(MakeButton(this, QStringLiteral("cmdLaunch"), QStringLiteral("Launch Velmora")), 2760, top, 1920, 540);
    cmdOK = Place(MakeButton(this, QStringLiteral("cmdOK"), QStringLiteral("OK")), 4800, top, 1320, 540);
    cmdCancel = Place(MakeButton(this, QStringLiteral("cmdCancel"), QStringLiteral("Close")), 6240, top, 1320, 540);
    cmdHelp = Place(MakeButton(this, QStringLiteral("cmdHelp"), QStringLiteral("Help")), 7680, top, 1320, 540);
    cmdViewLogFile = Place(MakeButton(this, QStringLiteral("cmdViewLogFile"), QStringLiteral("View Log File")), 9120, top, 1560, 540);
    // Stays hidden until ShowLogFile has a log to offer.
    cmdViewLogFile->hide();
}

void frmStartUp::WireHandlers()
{
    connect(cmdDatabase, &QAbstractButton::clicked, this, &frmStartUp::cmdDatabase_Click);
    connect(cmdCancel, &QAbstractButton::clicked, this, &frmStartUp::cmdCancel_Click);
    connect(cmdLaunch, &QAbstractButton::clicked, this, &frmStartUp::cmdLaunch_Click);
    connect(cmdOK, &QAbstractButton::clicked, this, &frmStartUp::cmdOK_Click);
    connect(cmdHelp, &QAbstractButton::clicked, this, &frmStartUp::cmdHelp_Click);
    connect(cmdBrowse, &QAbstractButton::clicked, this, &frmStartUp::cmdBrowse_Click);
    connect(cmdNewLibrary, &QAbstractButton::clicked, this, &frmStartUp::cmdNewLibrary_Click);
    connect(cmdDeleteLibrary, &QAbstractButton::clicked, this, &frmStartUp::cmdDeleteLibrary_Click);
    connect(cmdClear, &QAbstractButton::clicked, this, &frmStartUp::cmdClear_Click);
    connect(cmdViewLogFile, &QAbstractButton::clicked, this, &frmStartUp::cmdViewLogFile_Click);
    // Chosen entries run the handler even when the selection did not change.
    connect(cboMusicLibrary, &QComboBox::activated, this, [this](int) { cboMusicLibrary_Click(); });
    // This signal also comes when code changes the row, which is how setCurrentRow(0) in Form_Load
    // brings up the first frame.
    connect(lstFrames, &QListWidget::currentRowChanged, this, [this](int) { lstFrames_Click(); });
    connect(chkDownloadCoverArt, &QCheckBox::toggled, this, [this](bool on) {
        if (on && !m_online) {
            // Unchecking here runs this handler a second time with on false, which does nothing,
            // so the message appears once.
            chkDownloadCoverArt->setChecked(false);
            ShowErrorMessage({.message = QStringLiteral("Cover art can only be downloaded while this computer is connected to "
                                            "the Internet."), .icon = MessageIcon::Information, .title = QStringLiteral("For Your Information..."), .fatal = false});
        }
    });
    // This box and the ones below write their globals as soon as they change, so a build sees the
    // choice without a save first.
    connect(chkExtractEmbeddedArt, &QCheckBox::toggled, this, [](bool on) { gblnExtractEmbeddedImages = on; });
    connect(chkAutoLaunch, &QCheckBox::toggled, this, [](bool on) { gblnAutoLaunch = on; });
    connect(chkBlankTags, &QCheckBox::toggled, this, [](bool on) { gblnUpdateBlankTags = on; });
    connect(chkWatchFolder, &QCheckBox::toggled, this, [](bool on) { gblnWatchFolders = on; });
    // The blank-tag filling reads the pattern box's current text.
    connect(txtBlankTagFormat, &QLineEdit::textChanged, this, [](const QString& text) { gstrBlankTagFormat = text; });
}

void frmStartUp::LoadSettings()
{
    // The stored texts go into the controls first. A check box is ticked only for the exact text
    // "True", so an empty or different value leaves it clear.
    txtMusic->setText(ReadSetting(QStringLiteral("MusicPath")));
    chkLogFile->setChecked(ReadSetting(QStringLiteral("CreateLog")) == QLatin1String("True"));
    chkDownloadCoverArt->setChecked(ReadSetting(QStringLiteral("DownloadCoverArt")) == QLatin1String("True"));
    chkBlankTags->setChecked(ReadSetting(QStringLiteral("UpdateBlankTags")) == QLatin1String("True"));
    txtBlankTagFormat->setText(ReadSetting(QStringLiteral("BlankTagFormat")));
    chkAutoLaunch->setChecked(ReadSetting(QStringLiteral("AutoLaunch")) == QLatin1String("True"));
    chkExtractEmbeddedArt->setChecked(ReadSetting(QStringLiteral("ExtractEmbeddedImages")) == QLatin1String("True"));
    chkWatchFolder->setChecked(ReadSetting(QStringLiteral("WatchFolders")) == QLatin1String("True"));
    chkShowOptionsButton->setChecked(ReadBooleanSetting(QStringLiteral("ShowOptionsButton")));
    // Copied by hand because toggled is sent only on a change: a box that starts clear and is
    // loaded as clear sends nothing, and its global would keep whatever it held before.
    gblnAutoLaunch = chkAutoLaunch->isChecked();
    gblnExtractEmbeddedImages = chkExtractEmbeddedArt->isChecked();
    gblnUpdateBlankTags = chkBlankTags->isChecked();
    gblnWatchFolders = chkWatchFolder->isChecked();
    // The log type is not among the values SaveSettings stores, so the window starts with the text
    // format.
    lstLogType->setCurrentText(QStringLiteral("Text File"));
    gblnUseSkins = true;
    // Without a connection when the window loads, the cover download
    // cannot be switched on.
    m_online = IsInternetConnected();
    // Overrides a stored "True", so the box agrees with the rule that the toggle handler applies.
    if (!m_online)
        chkDownloadCoverArt->setChecked(false);
}

void frmStartUp::Form_Load()
{
    // Comes first because the steps below work with the loaded settings and controls.
    LoadSettings();
    lstFrames->setCurrentRow(0);
    // Read before the libraries are listed, because selecting an entry overwrites this global with
    // the entry's name.
    gstrCurrentMusicLibrary = ReadSetting(QStringLiteral("CurrentMusicLibrary"));
    // Runs before the listing, so the list is read after any change the transfer makes.
    OfferLibraryTransfer(*this);
    GetMusicLibraries();
    // The count is taken after the listing, when the current library is settled, and sets the
    // first state of the build, Launch and OK buttons.
    ApplySongCount(ShowSongCount());
    CompactDatabase();
    RetireOlderLibraryFiles();
}

namespace {

// cboMusicLibrary as the library listing drives it: selecting an entry runs
// the window's selection handler, as a chosen entry does.
class LibraryCombo : public LibraryListBox {
public:
    // Keeps only a reference, so the window must outlive this object. GetMusicLibraries creates it
    // on the stack for a single call.
    explicit LibraryCombo(frmStartUp& window) : m_window(window) {}
    void Clear() override { m_window.cboMusicLibrary->clear(); }
    void AddItem(const QString& name) override
    {
        // The first item added to an empty combo box becomes current and is signalled as a change.
        // Blocking keeps the filling of the list from looking like a choice.
        const QSignalBlocker block(m_window.cboMusicLibrary);
        m_window.cboMusicLibrary->addItem(name);
    }
    bool SelectText(const QString& name) override { return m_window.SelectMusicLibrary(name); }
    bool SelectIndex(int index) override
    {
        // With three entries, 0 to 2 are accepted; -1 or 3 returns false and leaves the selection
        // alone.
        if (index < 0 || index >= m_window.cboMusicLibrary->count())
            return false;
        // Setting the index from code does not send activated, so the selection handler is called
        // directly.
        m_window.cboMusicLibrary->setCurrentIndex(index);
        m_window.cboMusicLibrary_Click();
        return true;
    }

private:
    frmStartUp& m_window;
};

} // namespace

void frmStartUp::GetMusicLibraries()
{
    // The adapter lets the shared listing code drive this combo box. The :: below is needed
    // because inside the class the plain name means this method, which takes no argument.
    LibraryCombo box(*this);
    ::GetMusicLibraries(box);
}

// Selects a library by its whole name and makes it the current one. An unknown name returns false
// and changes neither the selection nor gstrCurrentMusicLibrary.
bool frmStartUp::SelectMusicLibrary(const QString& name)
{
    const int index = cboMusicLibrary->findText(name, Qt::MatchExactly);
    if (index < 0)
        return false;
    cboMusicLibrary->setCurrentIndex(index);
    // The combo box sends activated only for a user's choice, so the handler has to be called
    // here.
    cboMusicLibrary_Click();
    return true;
}

// Returns the count it has shown, so callers can pass it to ApplySongCount without asking the
// library again.
qint64 frmStartUp::ShowSongCount()
{
    const qint64 count = LibrarySongCount(gstrCurrentMusicLibrary);
    lblSongCount->setText(QStringLiteral("Currently %1 Songs In Selected Music Library").arg(count));
    return count;
}

void frmStartUp::ApplySongCount(qint64 count)
{
    // Zero and negative counts are both treated as empty: the button then offers to build, and
    // Launch and OK are disabled. With a count of 1 it offers to update and both are enabled.
    const bool empty = count <= 0;
    abmSetCaption(cmdDatabase, empty ? QStringLiteral("Build Music Library") : QStringLiteral("Update Music Library"));
    cmdLaunch->setEnabled(!empty);
    cmdOK->setEnabled(!empty);
}

void frmStartUp::cboMusicLibrary_Click()
{
    // An emptied list has index -1; the current library's name is then kept instead of being
    // replaced by an empty text.
    if (cboMusicLibrary->currentIndex() < 0)
        return;
    gstrCurrentMusicLibrary = cboMusicLibrary->currentText();
    ApplySongCount(ShowSongCount());
}

void frmStartUp::lstFrames_Click()
{
    // Null when the list has no current row, and the visible frame then stays.
    const QListWidgetItem* item = lstFrames->currentItem();
    if (item)
        ShowFrame(item->text());
}

void frmStartUp::ShowFrame(const QString& entry)
{
    // "Options" gives 2, its place in kFrameEntries. With six pages "Log File" gives 6 - 1 = 5. An
    // unknown name gives -1 and the visible page stays.
    const int index = entry == kLogFileEntry ? m_frames->count() - 1 : static_cast<int>(kFrameEntries.indexOf(entry));
    if (index >= 0)
        m_frames->setCurrentIndex(index);
}

void frmStartUp::ShowLogFile(const QString& path)
{
    QFile file(path);
    // A file that cannot be opened leaves the pane's text as it was.
    if (file.open(QIODevice::ReadOnly))
        wbLogFile->setPlainText(QString::fromUtf8(file.readAll()));
    cmdViewLogFile->show();
    // The entry stays in the list after the first log, so a later build must not add a second one.
    if (lstFrames->findItems(kLogFileEntry, Qt::MatchExactly).isEmpty())
        lstFrames->addItem(kLogFileEntry);
}

void frmStartUp::cmdViewLogFile_Click()
{
    const auto items = lstFrames->findItems(kLogFileEntry, Qt::MatchExactly);
    if (!items.isEmpty())
        lstFrames->setCurrentItem(items.first());
    // Called directly as well, because selecting an entry that is already current sends no signal.
    ShowFrame(kLogFileEntry);
}

// The splash calls this too, for the watch and for a build asked on the command line, so the
// window may not be visible yet.
void frmStartUp::cmdDatabase_Click() { UpdateDatabase(*this); }

// Both tests are needed: a cancel clears gblnBuildInProgress at once, while the run itself can
// stay active until it has returned.
bool frmStartUp::IsBusy() const { return gblnBuildInProgress || BuildRunActive(); }

// Leaves out cmdCancel, which must stay usable to stop a build, and cmdOK and cmdLaunch, whose
// state depends on the song count.
void frmStartUp::SetLibraryControlsEnabled(bool enabled)
{
    for (QWidget* w : std::initializer_list<QWidget*>{cmdDatabase, cmdHelp, cmdBrowse, cmdDeleteLibrary, txtMusic,
                                                      cboMusicLibrary, cmdClear, cmdNewLibrary, chkLogFile, lstLogType,
                                                      lstFrames})
        w->setEnabled(enabled);
}

void frmStartUp::EnterBusyState()
{
    SetLibraryControlsEnabled(false);
    // Disabled apart from the other controls, because on the way back ApplySongCount decides
    // whether these two may be used.
    cmdOK->setEnabled(false);
    cmdLaunch->setEnabled(false);
    cmdViewLogFile->hide();
    abmSetCaption(cmdCancel, QStringLiteral("Cancel"));
    // Draws the new state at once instead of waiting for the event loop, which the build may hold
    // up.
    repaint();
}

void frmStartUp::EnterIdleState()
{
    // Counted again because the build may have changed the library; this also gives Launch and OK
    // back if there are songs.
    ApplySongCount(ShowSongCount());
    setWindowTitle(NormalTitle());
    if (gblnCreateLog) {
        // Flushed before ShowLogFile reads the file, so the last lines of the log are in it.
        FlushBuildLog();
        ShowLogFile(gstrLogFileName);
    }
    SetLibraryControlsEnabled(true);
    fraBuild->hide();
    fraBuildOptions->show();
    lblDownloadStatus->clear();
    abmSetCaption(cmdCancel, QStringLiteral("Close"));
    repaint();
}

void frmStartUp::cmdCancel_Click()
{
    // Set in every case and read by the run, which has to end by itself. A build in progress puts
    // the window back to idle at once; a run that is active without that flag is only told to
    // stop; with neither, the button closes the window.
    gblnCancelBuild = true;
    if (gblnBuildInProgress) {
        // Cleared before EnterIdleState, so a second click while the run is still ending does not
        // restore the idle state again.
        gblnBuildInProgress = false;
        EnterIdleState();
    } else if (!BuildRunActive()) {
        RequestClose();
    }
    WriteSetting(QStringLiteral("InitialUse"), QStringLiteral("False"));
}

// Passes the choices to the settings store in a single call. If they were not stored it returns
// false before the globals are touched or the database is compacted, and the callers keep the
// window open.
bool frmStartUp::SaveSettings()
{
    if (::SaveSettings({{QStringLiteral("MusicPath"), txtMusic->text()},
                        {QStringLiteral("CreateLog"), SettingText(chkLogFile->isChecked())},
                        {QStringLiteral("DownloadCoverArt"), SettingText(chkDownloadCoverArt->isChecked())},
                        {QStringLiteral("UpdateBlankTags"), SettingText(chkBlankTags->isChecked())},
                        {QStringLiteral("BlankTagFormat"), txtBlankTagFormat->text()},
                        {QStringLiteral("AutoLaunch"), SettingText(chkAutoLaunch->isChecked())},
                        {QStringLiteral("ExtractEmbeddedImages"), SettingText(chkExtractEmbeddedArt->isChecked())},
                        {QStringLiteral("WatchFolders"), SettingText(chkWatchFolder->isChecked())},
                        {QStringLiteral("ShowOptionsButton"), SettingText(chkShowOptionsButton->isChecked())},
                        {QStringLiteral("CurrentMusicLibrary"), gstrCurrentMusicLibrary}})
        == SettingsSave::NotStored)
        return false;
    gblnExtractEmbeddedImages = chkExtractEmbeddedArt->isChecked();
    gblnUseSkins = true;
    CompactDatabase();
    return true;
}

void frmStartUp::cmdOK_Click()
{
    // A save the store refused keeps the window open with the choices, for
    // another try once there is room.
    if (SaveSettings())
        RequestClose();
}

void frmStartUp::cmdLaunch_Click()
{
    // The settings are stored before the player starts; if that fails, the player is not started.
    if (!SaveSettings())
        return;
    WriteSetting(QStringLiteral("InitialUse"), QStringLiteral("False"));
    const QString player = CompanionProgram(QStringLiteral("velmora"));
    // m_launcher, when set, takes the place of the real start. A detached process goes on running
    // after the Configurator closes, with the program folder as its working directory.
    const bool started = m_launcher ? m_launcher(player) : QProcess::startDetached(player, {}, ProgramFolder());
    if (!started) {
        ShowErrorMessage({.message = QStringLiteral("Velmora Configurator could not start the player:\n\n") + player, .icon = MessageIcon::Information, .title = QStringLiteral("For Your Information..."), .fatal = false});
        // The window stays open after a failed start, though the settings have been saved by then.
        return;
    }
    RequestClose();
}

void frmStartUp::cmdHelp_Click() { ShowConfiguratorHelp(this); }

void frmStartUp::cmdBrowse_Click()
{
    const QString folder = BrowseMusicFolder(this, txtMusic->text());
    // An empty result keeps the path already entered. A chosen folder only goes into the box; it
    // is stored by the next save.
    if (!folder.isEmpty())
        txtMusic->setText(folder);
}

void frmStartUp::cmdNewLibrary_Click()
{
    const QString prompt = QStringLiteral("Enter a name for the new Music Library:\n\n(Please do not use spaces if your "
                                          "Music Library name contains multiple words)");
    const QString title = QStringLiteral("Create Music Library");
    // m_inputBox, when set, answers in place of the dialog. Cancelling the dialog gives an empty
    // text, and a name that comes out empty ends the method without a message.
    const QString name =
        LibraryNameFromInput(m_inputBox ? m_inputBox(title, prompt) : QInputDialog::getText(this, title, prompt));
    if (name.isEmpty())
        return;
    if (CreateNewLibrary(name)) {
        CompactDatabase();
        ShowErrorMessage({.message = QStringLiteral("The Music Library - '") + name
                             + QStringLiteral("' has been successfully created.\n\nYou must now populate this Music "
                                              "Library by clicking the 'Build Music Library' button."), .icon = MessageIcon::Information, .title = QStringLiteral("Music Library Created"), .fatal = false});
        // The list is read again first, because SelectMusicLibrary can only find names that are in
        // it. Selecting the new library then updates the count and the buttons, so the build
        // button is ready for it.
        GetMusicLibraries();
        SelectMusicLibrary(name);
    } else {
        ShowErrorMessage({.message = QStringLiteral("There was a problem creating the Music Library - '") + name
                             + QStringLiteral("'.\n\nPlease try again."), .icon = MessageIcon::Error, .title = QStringLiteral("Music Library NOT Created"), .fatal = false});
    }
}

void frmStartUp::cmdDeleteLibrary_Click()
{
    // Taken now, because the list is emptied and filled again before the closing message uses the
    // name.
    const QString name = cboMusicLibrary->currentText();
    // The last library cannot be deleted, so there is one left to select afterwards.
    if (cboMusicLibrary->count() < 2) {
        ShowErrorMessage({.message = QStringLiteral("You cannot delete the Music Library '") + name
                             + QStringLiteral("' because it is the only existing Music Library.  Please create a new "
                                              "Music Library before attempting to delete this one."), .icon = MessageIcon::Information, .title = QStringLiteral("Cannot Delete Music Library"), .fatal = false});
        return;
    }
    // One copy of the names serves both plans, so only a change outside this window can make them
    // differ.
    QStringList libraries;
    for (int i = 0; i < cboMusicLibrary->count(); ++i)
        libraries << cboMusicLibrary->itemText(i);
    // The player may start, or be given another library, while the question
    // is open: the plan is made again after the answer, and one that changed
    // is refused or asked about again before anything is dropped.
    LibraryDeletePlan plan = PlanLibraryDelete(name, libraries, PlayerIsRunning(ProgramFolder()));
    for (;;) {
        if (!plan.refusal.isEmpty()) {
            ShowErrorMessage({.message = plan.refusal, .icon = MessageIcon::Information,
                              .title = QStringLiteral("Cannot Delete Music Library"), .fatal = false});
            return;
        }
        QString question =
            QStringLiteral("Are you sure you want to delete the Music Library - '") + name + QStringLiteral("' ?");
        // A non-empty switchTo means the player has to move to that library, so the user is told
        // before agreeing.
        if (!plan.switchTo.isEmpty())
            question = QStringLiteral("Velmora plays from the Music Library '") + name
                       + QStringLiteral("'.  Once it is deleted, Velmora will play from the Music Library '")
                       + plan.switchTo + QStringLiteral("'.\n\n") + question;
        if (AskQuestion(question, QStringLiteral("Velmora")) != kAnswerYes)
            return;
        const LibraryDeletePlan now = PlanLibraryDelete(name, libraries, PlayerIsRunning(ProgramFolder()));
        // The answer counts only for the plan it was given to. If the first plan had no switch and
        // the new one switches to 'Jazz', the loop asks again with the longer question; a new
        // refusal is shown on the next pass.
        if (now.refusal.isEmpty() && now.switchTo == plan.switchTo)
            break;
        plan = now;
    }
    const bool dropped = DeleteMusicLibrary(name, plan.switchTo);
    CompactDatabase();
    // Filled again whether or not the deletion worked, so the list shows the libraries that exist,
    // and selecting one replaces the deleted name as the current library.
    cboMusicLibrary->clear();
    GetMusicLibraries();
    if (dropped)
        ShowErrorMessage({.message = name + QStringLiteral(" was deleted successfully."), .icon = MessageIcon::Information, .title = QStringLiteral("Music Library Deleted"), .fatal = false});
}

void frmStartUp::cmdClear_Click()
{
    const QString name = cboMusicLibrary->currentText();
    if (name.isEmpty())
        return;
    if (AskQuestion(QStringLiteral("Are you sure you want to remove every song from the Music Library - '") + name
                        + QStringLiteral("' ?\n\nThe music files themselves are not touched."),
                    QStringLiteral("Velmora"))
        != kAnswerYes)
        return;
    ClearLibrary(name);
    CompactDatabase();
    // With the library emptied the count is 0, so the button offers a build again and Launch and
    // OK are disabled.
    ApplySongCount(ShowSongCount());
}

void frmStartUp::RequestClose()
{
    // A close asked from inside a running build waits until the run returns.
    if (BuildRunActive()) {
        // Remembered for CloseIfRequested, which does the closing later.
        m_closeRequested = true;
        return;
    }
    close();
}

// Carries out a close that was put off. It has to be called after the run has returned; during a
// run it does nothing and keeps the request.
void frmStartUp::CloseIfRequested()
{
    if (m_closeRequested && !BuildRunActive()) {
        // Cleared before close(), so one request closes the window only once.
        m_closeRequested = false;
        close();
    }
}

void frmStartUp::closeEvent(QCloseEvent* event)
{
    // The run works on this window through the reference given to UpdateDatabase, and a window set
    // to delete on close would vanish beneath it. The event is therefore refused, the build is
    // told to stop, and the close is left to CloseIfRequested.
    if (BuildRunActive()) {
        gblnCancelBuild = true;
        m_closeRequested = true;
        event->ignore();
        return;
    }
    event->accept();
}

void frmStartUp::keyPressEvent(QKeyEvent* event)
{
    // Escape acts as Cancel only while busy. In an idle window it goes to the base class, so it
    // does not close the Configurator.
    if (event->key() == Qt::Key_Escape && IsBusy()) {
        cmdCancel_Click();
        return;
    }
    QWidget::keyPressEvent(event);
}
