/*
 * Shows the screen that finds a new cover for one album, previews it and hands it on to be
 * applied. Both ways in, FindCoverOnline and UseLocalCover, go through StartMe, which resets the
 * reused screen and keeps the album it was opened for apart from the editable search fields. An
 * online search runs inside the click handler and lets user input through, so handlers can be
 * entered while it runs; m_searching, m_applying and m_searchNumber keep them from getting in each
 * other's way. The chosen picture's path is kept in lblImageFile, which the OK handler reads.
 */
#include "player/songinfo/frmAlbumCovers.h"

#include "common/CoverService.h"
#include "common/ErrorReport.h"
#include "common/ProgramContext.h"
#include "common/TextHelpers.h"
#include "platform/SkinnedButton.h"
#include "platform/Twips.h"
#include "player/shell/LocalPicturePicker.h"
#include "player/shell/Navigation.h"
#include "player/base/ScreenInterface.h"
#include "player/base/ScreenRegistry.h"
#include "player/base/ShellWidgets.h"
#include "player/shell/SongEditorScreen.h"
#include "player/shell/modMDIHost.h"
#include "player/songinfo/CoverApply.h"
#include "player/songinfo/CoverSearch.h"
#include "player/songinfo/SongInfoState.h"
#include "player/songinfo/SongInfoWidgets.h"
#include "skins/CoverRendering.h"

#include <QCoreApplication>
#include <QDir>
#include <utility>
#include <QFileInfo>
#include <QFrame>
#include <QImageReader>
#include <QLabel>
#include <QLineEdit>
#include <QScrollBar>

namespace {

const QColor kYellow(255, 255, 0);

// Grid geometry in twips: columns 1800 apart, rows 2280 apart.
constexpr int kColumnStep = 1800;
constexpr int kRowStep = 2280;
constexpr int kAreaWidth = 5475;
// Three rows end at 60 + 2 * 2280 + 2235 = 6855 twips, so nine candidates fit both this height and
// the viewport's without a scroll bar.
constexpr int kAreaHeight = 6960;
constexpr int kViewportHeight = 7005;

QLabel* HiddenField(QWidget* parent, const char* name)
{
    auto* label = new QLabel(parent);
    label->setObjectName(QString::fromLatin1(name));
    label->setTextFormat(Qt::PlainText);
    label->hide();
    return label;
}

// QFrame draws a plain box in the palette's WindowText colour, so that role carries the line
// colour. The constructor turns some of these into rules by changing the shape.
QFrame* Frame(QWidget* parent, const char* name, const QRect& twips, QColor colour)
{
    auto* frame = new QFrame(parent);
    frame->setObjectName(QString::fromLatin1(name));
    frame->setGeometry(TwipsRect(twips.x(), twips.y(), twips.width(), twips.height()));
    frame->setFrameShape(QFrame::Box);
    frame->setLineWidth(2);
    QPalette palette = frame->palette();
    palette.setColor(QPalette::WindowText, colour);
    frame->setPalette(palette);
    return frame;
}

// Sets a caption's and its shadow's alignment and wrapping together.
void ShapeCaption(QWidget* parent, QLabel* caption, Qt::Alignment alignment, bool wrap)
{
    // The shadow is found by name, the caption's own with a 2 after it: lblNew has lblNew2. A
    // caption without one is shaped alone.
    for (QLabel* label : {caption, parent->findChild<QLabel*>(caption->objectName() + QStringLiteral("2"))}) {
        if (!label)
            continue;
        label->setAlignment(alignment);
        label->setWordWrap(wrap);
    }
}

// The picture of a file when it decodes; null otherwise.
QPixmap DecodedPicture(const QString& path)
{
    QImageReader reader(path);
    // The content decides, not the extension, so a PNG file named .jpg still decodes.
    reader.setDecideFormatFromContent(true);
    const QImage image = reader.read();
    return image.isNull() ? QPixmap() : QPixmap::fromImage(image);
}

using Form = frmAlbumCovers;

// A caption with its shadow, aligned and wrapped as its text needs.
struct CaptionShapeRow {
    QLabel* Form::*label; // none for a caption nothing changes
    const char* name;
    const char* text;
    QRect twips;
    Qt::Alignment alignment;
    bool wrap;
};
const CaptionShapeRow kSearchCaptions[] = {
    {nullptr, "Label1", "Artist: ", {705, 300, 1395, 315}, Qt::AlignLeft | Qt::AlignTop, false},
    {nullptr, "Label2", "Album Title: ", {705, 780, 1440, 315}, Qt::AlignLeft | Qt::AlignTop, false},
};

QLabel* AddCaption(Form* form, const CaptionShapeRow& row)
{
    QLabel* caption = MakeCaption(form, QLatin1String(row.name), QLatin1String(row.text), row.twips, 11.25, kYellow);
    ShapeCaption(form, caption, row.alignment, row.wrap);
    if (row.label)
        form->*row.label = caption;
    return caption;
}

const EditorFieldRow<Form> kFields[] = {
    {&Form::txtArtist, "txtArtist", {2160, 240, 5895, 390}},
    {&Form::txtTitle, "txtTitle", {2160, 720, 5895, 390}},
};

// What the finder was opened for, kept out of sight.
struct HiddenRow {
    QLabel* Form::*label;
    const char* name;
};
const HiddenRow kHiddenFields[] = {
    {&Form::lblArtistToUpdate, "lblArtistToUpdate"},
    {&Form::lblAlbumToUpdate, "lblAlbumToUpdate"},
    {&Form::lblBand, "lblBand"},
    {&Form::lblImageFile, "lblImageFile"},
};

// The current and the new cover: a box, the picture in it, a caption below.
struct CoverPanelRow {
    QFrame* Form::*frame;
    const char* frameName;
    QRect frameTwips;
    QLabel* Form::*picture;
    const char* pictureName;
    QRect pictureTwips;
    CaptionShapeRow caption;
};
// Each picture lies 30 twips inside its box at the left, top and bottom and 45 at the right, which
// leaves the box's line in view.
const CoverPanelRow kCoverPanels[] = {
    {&Form::shpCurrent, "shpCurrent", {630, 1440, 2220, 2220}, &Form::imgCurrent, "imgCurrent",
     {660, 1470, 2145, 2160},
     {&Form::lblCurrent, "lblCurrent", "Current Album Cover", {585, 3690, 2295, 555}, Qt::AlignHCenter | Qt::AlignTop,
      true}},
    {&Form::shpNew, "shpNew", {630, 5820, 2220, 2220}, &Form::imgNew, "imgNew", {660, 5850, 2145, 2160},
     {&Form::lblNew, "lblNew", "New Album Cover", {585, 8040, 2295, 315}, Qt::AlignHCenter | Qt::AlignTop, false}},
};

void BuildCoverPanel(Form* form, const CoverPanelRow& row)
{
    form->*row.frame = Frame(form, row.frameName, row.frameTwips, Qt::black);
    auto* picture = new QLabel(form);
    picture->setObjectName(QLatin1String(row.pictureName));
    picture->setGeometry(
        TwipsRect(row.pictureTwips.x(), row.pictureTwips.y(), row.pictureTwips.width(), row.pictureTwips.height()));
    // The picture is stretched to the label's fixed size, whatever its own size and proportions.
    picture->setScaledContents(true);
    form->*row.picture = picture;
    AddCaption(form, row.caption);
}

// The candidates' area: the viewport Picture2, the area Picture1 in it
// that the scroll bar moves, and the grid's hidden templates (member 0).
void BuildCandidateArea(Form* form)
{
    form->Picture2 = new QWidget(form);
    form->Picture2->setObjectName(QStringLiteral("Picture2"));
    form->Picture2->setGeometry(TwipsRect(3600, 1440, 5535, kViewportHeight));
    QWidget* area = form->Picture1 = new QWidget(form->Picture2);
    area->setObjectName(QStringLiteral("Picture1"));
    area->setAutoFillBackground(true);
    QPalette palette = area->palette();
    palette.setColor(QPalette::Window, EditorFieldColour());
    area->setPalette(palette);
    QScrollBar* scroll = form->VScroll1 = new QScrollBar(Qt::Vertical, form);
    scroll->setObjectName(QStringLiteral("VScroll1"));
    scroll->setGeometry(TwipsRect(9120, 1440, 375, kViewportHeight));
    scroll->setSingleStep(TwipsToPixels(300));
    scroll->setPageStep(TwipsToPixels(kRowStep));
    // Moving the area up by the bar's value scrolls it: at 100 its top lies 100 pixels above the
    // viewport, which clips it.
    QObject::connect(scroll, &QScrollBar::valueChanged, form, [area](int value) { area->move(0, -value); });

    auto* picture = new ClickLabel(area);
    picture->setObjectName(QStringLiteral("imgAlbum"));
    picture->setGeometry(TwipsRect(180, 120, 1515, 1515));
    auto* caption = new QLabel(area);
    caption->setObjectName(QStringLiteral("lblTop"));
    caption->setGeometry(TwipsRect(180, 1650, 1515, 585));
    QFrame* selection = Frame(area, "shpSelection", QRect(60, 60, 1755, 2235), kYellow);
    for (QWidget* control : std::initializer_list<QWidget*>{picture, caption, selection})
        control->hide();
    // With the templates at index 0, a candidate's number is also its index in all three lists,
    // which must keep equal lengths.
    form->imgAlbum.push_back(picture);
    form->lblTop.push_back(caption);
    form->shpSelection.push_back(selection);
}

const EditorButtonRow<Form> kButtons[] = {
    {&Form::cmdAlbumCoversClear, "cmdAlbumCoversClear", "Clear", {8220, 420, 2115, 555},
     &Form::cmdAlbumCoversClear_Click},
    {&Form::cmdAlbumCoversGetCover, "cmdAlbumCoversGetCover", "Search More Online", {10440, 420, 2115, 555},
     &Form::cmdAlbumCoversGetCover_Click},
    {&Form::cmdAlbumCoversOK, "cmdAlbumCoversOK", "Update Album Cover", {10440, 1440, 2115, 555},
     &Form::cmdAlbumCoversOK_Click},
    {&Form::cmdAlbumCoversUseLocal, "cmdAlbumCoversUseLocal", "Use Local Image File", {10440, 2040, 2115, 555},
     &Form::cmdAlbumCoversUseLocal_Click},
    {&Form::cmdAlbumCoversCancel, "cmdAlbumCoversCancel", "Cancel", {10440, 3180, 2115, 555},
     &Form::cmdAlbumCoversCancel_Click},
};

} // namespace

frmAlbumCovers::frmAlbumCovers(QWidget* parent) : ScreenBase(parent, 13590, 9990)
{
    SetUpEditorWindow(this, QStringLiteral("frmAlbumCovers"), QStringLiteral("Change Album Cover"));
    Frame(this, "shpFrame", QRect(360, 75, 12405, 8790), Qt::black)->setAttribute(Qt::WA_TransparentForMouseEvents);
    // The yellow rule under the search fields, its black shadow first.
    Frame(this, "Line2", QRect(435, 1275, 12240, 15), Qt::black)->setFrameShape(QFrame::HLine);
    Frame(this, "Line1", QRect(420, 1260, 12240, 15), kYellow)->setFrameShape(QFrame::HLine);
    for (const CaptionShapeRow& row : kSearchCaptions)
        AddCaption(this, row);
    AddEditorFields(this, kFields);
    for (const HiddenRow& row : kHiddenFields)
        this->*row.label = HiddenField(this, row.name);
    for (const CoverPanelRow& row : kCoverPanels)
        BuildCoverPanel(this, row);
    BuildCandidateArea(this);
    lblSelectFromBelow = MakeCaption(
        this, QStringLiteral("lblSelectFromBelow"),
        QStringLiteral("Select A New Album Cover From The Choices On The Left Or Try Another Search Above To Find More"),
        QRect(9600, 6400, 3100, 2300), 11.25, kYellow);
    AddEditorButtons(this, kButtons);
    // Enter in a search field searches.
    for (QLineEdit* field : {txtArtist, txtTitle})
        connect(field, &QLineEdit::returnPressed, this, [this] {
            // returnPressed does not look at the button, so the disabled state during a search is
            // checked here.
            if (cmdAlbumCoversGetCover->isEnabled())
                cmdAlbumCoversGetCover_Click();
        });

    SetBackground(EditorBackground());
    // ResetPictures touches the grid, scroll bar and captions, so it can run only after all of
    // them are built.
    ResetPictures();
    Picture2->hide();
    cmdAlbumCoversOK->setEnabled(false);
    RegisterScreenInterface<CoverFinderScreen>(this);
}

frmAlbumCovers::~frmAlbumCovers()
{
    UnregisterScreenInterface<CoverFinderScreen>(this);
}

QString frmAlbumCovers::CandidateFolder() const { return m_candidates ? m_candidates->path() : QString(); }

void frmAlbumCovers::FindCoverOnline(const CoverFinderRequest& request)
{
    gblnNoAutoCoverSearch = false;
    StartMe(request);
}

// StartMe has to come first, as its reset would wipe the new cover. A picture that does not decode
// leaves the finder open with no new cover shown.
void frmAlbumCovers::UseLocalCover(const CoverFinderRequest& request, const QString& picturePath)
{
    // Keeps StartMe from starting a search; StartMe clears the flag again, so it holds for this
    // opening only.
    gblnNoAutoCoverSearch = true;
    StartMe(request);
    if (ShowNewCover(picturePath)) {
        Picture2->hide();
        VScroll1->hide();
        SetCaptionVisible(this, lblSelectFromBelow, false);
        SetNewCoverVisible(true);
    }
}

void frmAlbumCovers::StartMe(const CoverFinderRequest& request)
{
    if (m_searching) {
        // Opened again (for another album) while a search runs: that search
        // stops at once and nothing it still finds reaches this album.
        ++m_searchNumber;
        gblnStopCoverSearch = true;
    }
    // Each use starts from the design state: the finder is reused, not rebuilt.
    ResetPictures();
    Picture2->hide();
    cmdAlbumCoversOK->setEnabled(false);
    SetBackground(EditorBackground());
    m_fileName = request.fileName;
    imgCurrent->clear();
    // Without a song file there is nothing to find the current cover by, and its box stays empty.
    if (!m_fileName.isEmpty())
        RenderAlbumCover2(imgCurrent, m_fileName, request.album, std::nullopt, true);
    txtArtist->setText(UnformatCaption(request.artist));
    // The hidden copies keep the album the finder was opened for. The visible fields may be edited
    // for another search, yet the cover still goes to the album in the copies.
    lblArtistToUpdate->setText(txtArtist->text());
    txtTitle->setText(UnformatCaption(request.album));
    lblAlbumToUpdate->setText(txtTitle->text());
    lblBand->setText(UnformatCaption(request.band));
    m_caller = request.returnTo;
    m_coverPage = request.coverPage;

    HideAllScreens();
    PlaceScreen(this, 0, 0);
    show();
    raise();
    // Comes after show() because the click handler returns only when its search is over. With an
    // older search still on the stack, the new one is only noted and that search's handler starts
    // it.
    if (!gblnNoAutoCoverSearch) {
        if (m_searching)
            m_searchWaits = true;
        else
            cmdAlbumCoversGetCover_Click();
    }
    gblnNoAutoCoverSearch = false;
}

// OK is only ever switched off here; choosing a picture switches it on again. Cancel stays enabled
// in both states, since it doubles as the stop button.
void frmAlbumCovers::SetSearchButtons(bool searching)
{
    cmdAlbumCoversCancel->setText(searching ? QStringLiteral("Stop Searching") : QStringLiteral("Cancel"));
    cmdAlbumCoversCancel->setEnabled(true);
    for (SkinnedButton* button : {cmdAlbumCoversClear, cmdAlbumCoversGetCover, cmdAlbumCoversUseLocal})
        button->setEnabled(!searching);
    if (searching)
        cmdAlbumCoversOK->setEnabled(false);
}

void frmAlbumCovers::SetNewCoverVisible(bool visible)
{
    shpNew->setVisible(visible);
    imgNew->setVisible(visible);
    SetCaptionVisible(this, lblNew, visible);
}

void frmAlbumCovers::cmdAlbumCoversGetCover_Click()
{
    // processEvents can bring a second click or Enter in here while a search runs; this guard
    // keeps to one search at a time.
    if (m_searching || m_applying)
        return;
    const CoverServiceSettings service = ReadCoverServiceSettings();
    // Checked before any state changes, so without a service the screen keeps what it shows.
    if (CoverServiceBase(service.address).isEmpty()) {
        ShowStatus(QStringLiteral("The album cover service is not set up, so no covers can be searched online."));
        return;
    }
    m_searching = true;
    SetSearchButtons(true);
    // StartMe may have set this flag to end the previous search; left set, it would stop the new
    // one at once.
    gblnStopCoverSearch = false;
    ResetPictures();
    // Each search gets a fresh private folder; the last one's files go.
    m_candidates = std::make_unique<QTemporaryDir>();
    // The callbacks hold their own number by value. If this is search 4 and StartMe raises the
    // counter to 5, current() turns false, the search is told to stop and no more of its status
    // texts or candidates reach the screen.
    const int number = ++m_searchNumber;
    const auto current = [this, number] { return number == m_searchNumber; };

    CoverSearchOptions options;
    options.service = service;
    options.folder = m_candidates->path();
    options.stopRequested = [current] { return gblnStopCoverSearch || !current(); };
    CoverSearchView view;
    view.status = [current](const QString& text) {
        if (current())
            ShowStatus(text);
    };
    view.placeCandidate = [this, current](const CoverCandidate& candidate) {
        if (current())
            PlaceCandidate(candidate);
    };
    // User input runs too, so that Stop Searching and the scroll bar act;
    // the buttons that could start other work are disabled meanwhile.
    view.processEvents = [] { QCoreApplication::processEvents(); };
    CoverSearch search(options, view);
    search.AttemptCoverArtDownload(txtArtist->text(), txtTitle->text(), lblBand->text());

    SetSearchButtons(false);
    // Must be cleared before the waiting search is started below, as the guard at the top would
    // refuse it. The exchange clears the waiting mark first, so it starts only one search.
    m_searching = false;
    if (!current()) {
        // The finder was opened for another album meanwhile: its own search
        // runs now, one at a time.
        if (std::exchange(m_searchWaits, false))
            cmdAlbumCoversGetCover_Click();
        return;
    }
    const bool found = CandidateCount() >= 1;
    Picture2->setVisible(found);
    SetCaptionVisible(this, lblSelectFromBelow, found);
    if (found) {
        // Selects the first candidate as a click would. m_searching is already false, so the OK
        // button can become enabled.
        imgAlbum_Click(1);
    } else {
        ShowStatus(QString::fromLatin1(kCoverSearchNoMatch));
        cmdAlbumCoversOK->setEnabled(false);
        SetNewCoverVisible(false);
    }
}

void frmAlbumCovers::PlaceCandidate(const CoverCandidate& candidate)
{
    const int n = candidate.number;
    // A later search of the same use overwrites the entries from 1 upwards.
    while (CandidateCount() < n) {
        const int index = CandidateCount() + 1;
        auto* picture = new ClickLabel(Picture1);
        picture->setObjectName(QStringLiteral("imgAlbum"));
        picture->setScaledContents(true);
        picture->setCursor(Qt::PointingHandCursor);
        // The click captures the entry's index, not the candidate, so it stays right when another
        // candidate is put into the same entry.
        connect(picture, &ClickLabel::clicked, this, [this, index] { imgAlbum_Click(index); });
        auto* caption = new QLabel(Picture1);
        caption->setObjectName(QStringLiteral("lblTop"));
        caption->setWordWrap(true);
        caption->setAlignment(Qt::AlignHCenter | Qt::AlignTop);
        QFont font(QStringLiteral("Tahoma"));
        font.setPointSizeF(8.25);
        font.setBold(true);
        caption->setFont(font);
        QPalette text = caption->palette();
        text.setColor(QPalette::WindowText, Qt::white);
        caption->setPalette(text);
        auto* frame = Frame(Picture1, "shpSelection", QRect(60, 60, 1755, 2235), kYellow);
        // The selection frame is created after the picture and lies over it; without this it would
        // take the clicks meant for the picture.
        frame->setAttribute(Qt::WA_TransparentForMouseEvents);
        imgAlbum.push_back(picture);
        lblTop.push_back(caption);
        shpSelection.push_back(frame);
    }
    // Candidates fill three columns row by row. Number 5 gets column 1 and row 1, so its picture
    // stands at 180 + 1800 = 1980 and 120 + 2280 = 2400 twips.
    const int column = (n - 1) % 3;
    const int row = (n - 1) / 3;
    imgAlbum[n]->setGeometry(TwipsRect(180 + column * kColumnStep, 120 + row * kRowStep, 1515, 1515));
    lblTop[n]->setGeometry(TwipsRect(180 + column * kColumnStep, 1650 + row * kRowStep, 1515, 585));
    shpSelection[n]->setGeometry(TwipsRect(60 + column * kColumnStep, 60 + row * kRowStep, 1755, 2235));
    imgAlbum[n]->setPixmap(QPixmap::fromImage(candidate.picture));
    // imgAlbum_Click reads this path back to decode the file afresh, rather than using the pixmap
    // shown in the grid.
    imgAlbum[n]->setProperty("path", candidate.path);
    // The caption holds "&&" for each "&"; as plain text it shows one.
    QString shown = candidate.caption;
    shown.replace(QLatin1String("&&"), QLatin1String("&"));
    lblTop[n]->setTextFormat(Qt::PlainText);
    lblTop[n]->setText(shown);
    lblTop[n]->setProperty("caption", candidate.caption);
    shpSelection[n]->setVisible(n == 1);
    imgAlbum[n]->show();
    lblTop[n]->show();
    // True for the first candidate of each row from the fourth on: 10, 13, 16. Number 10 makes the
    // area 11 * 2400 / 3 = 8800 twips high and lets the bar run over 8800 - 7005 = 1795 twips,
    // converted to pixels.
    if (n > 9 && n % 3 == 1) {
        const int height = (n + 1) * 2400 / 3;
        Picture1->resize(TwipsToPixels(kAreaWidth), TwipsToPixels(height));
        VScroll1->setRange(0, TwipsToPixels(height - kViewportHeight));
        VScroll1->show();
    }
    Picture2->show();
}

void frmAlbumCovers::imgAlbum_Click(int index)
{
    if (index < 1 || index > CandidateCount())
        return;
    for (int i = 0; i <= CandidateCount(); ++i)
        shpSelection[static_cast<size_t>(i)]->hide();
    shpSelection[static_cast<size_t>(index)]->show();
    if (ShowNewCover(imgAlbum[static_cast<size_t>(index)]->property("path").toString()))
        SetNewCoverVisible(true);
    // While a search runs the cover is only previewed; it is applied after.
    cmdAlbumCoversOK->setEnabled(!m_searching && !lblImageFile->text().isEmpty());
}

// Decodes before it changes anything, so on failure picture, path and OK button stay as they were.
// The path left in lblImageFile is what gets applied.
bool frmAlbumCovers::ShowNewCover(const QString& path)
{
    const QPixmap picture = DecodedPicture(path);
    if (picture.isNull())
        return false; // the picture as it was
    imgNew->setPixmap(picture);
    lblImageFile->setText(path);
    cmdAlbumCoversOK->setEnabled(true);
    return true;
}

// Only the search texts go; the album to be updated stays in the hidden labels.
void frmAlbumCovers::cmdAlbumCoversClear_Click()
{
    txtArtist->clear();
    txtTitle->clear();
    txtArtist->setFocus();
}

void frmAlbumCovers::cmdAlbumCoversUseLocal_Click()
{
    if (m_searching || m_applying)
        return;
    const QString file = ChooseLocalCoverPicture(this);
    if (file.isEmpty())
        return;
    if (!ShowNewCover(file))
        return;
    // The candidates are only hidden; their files remain until the next search or until the screen
    // is left.
    Picture2->hide();
    VScroll1->hide();
    SetCaptionVisible(this, lblSelectFromBelow, false);
    ClearStatus();
    SetNewCoverVisible(true);
}

void frmAlbumCovers::cmdAlbumCoversCancel_Click()
{
    if (m_searching) {
        // Only asks for the stop: the search handler ends on its own, shows what it has found, and
        // the finder stays open. A further press then leaves.
        gblnStopCoverSearch = true;
        return;
    }
    if (!m_applying)
        ReturnToCallingScreen();
}

void frmAlbumCovers::cmdAlbumCoversOK_Click()
{
    if (m_searching || m_applying || lblImageFile->text().isEmpty())
        return;
    m_applying = true;
    CoverApplyRequest request;
    // The album the finder was opened for comes first; the search fields serve only when it was
    // opened without one.
    request.album = lblAlbumToUpdate->text().isEmpty() ? txtTitle->text() : lblAlbumToUpdate->text();
    request.artist = lblArtistToUpdate->text().isEmpty() ? txtArtist->text() : lblArtistToUpdate->text();
    request.pictureFile = lblImageFile->text();
    const CoverApplyReport report =
        ApplyCoverToAlbum(request, [](int i, int n, const QString& artist, const QString& title) {
            ShowStatus(QStringLiteral("Please Wait...  Updating File #%1 of %2: %3 - %4")
                           .arg(i)
                           .arg(n)
                           .arg(FormatCaption(artist), FormatCaption(title)));
        });
    // The folder of this file decides which cover path the browser is told about below.
    if (!report.lastSongFile.isEmpty())
        m_fileName = report.lastSongFile;
    // What could not be written is told plainly, each problem a line of the
    // list: a refused write is no program error.
    if (!report.problems.isEmpty())
        ShowErrorMessage({.message = QStringLiteral("The cover could not be applied completely."),
                          .icon = MessageIcon::Information,
                          .title = QStringLiteral("Velmora"),
                          .fatal = false,
                          .details = report.problems.join(QLatin1Char('\n'))});

    ShowStatus(QStringLiteral("Please Wait...  Refreshing Velmora..."));
    if (auto* page = ScreenOf<AlbumPageRefresh>())
        page->RelistArtist(request.artist);
    if (auto* browser = ScreenOf<CoverBrowserRefresh>()) {
        const QString coverName = AlbumCoverFileName(request.album);
        // With both names known only the one cover is reported: song /a/b/01.mp3 gives /a/b/ plus
        // the cover's file name. Otherwise the whole page is redrawn.
        if (!m_fileName.isEmpty() && !coverName.isEmpty())
            browser->CoverChanged(QDir(QFileInfo(m_fileName).absolutePath()).filePath(coverName), m_coverPage);
        else
            browser->RedrawPage(m_coverPage);
    }
    ClearStatus();
    ResetMDIHostButtons();
    m_applying = false;
    ReturnToCallingScreen();
}

ScreenId frmAlbumCovers::ReturnScreen(ScreenId caller)
{
    // An opening that named no screen to return to ends at AlbumSelected.
    return caller == ScreenId::None ? ScreenId::AlbumSelected : caller;
}

void frmAlbumCovers::ReturnToCallingScreen()
{
    ReturnToCaller(ReturnScreen(m_caller));
    ClearStatus();
    // Clears lblImageFile too, so no path into the folder deleted next is left behind.
    ResetPictures();
    DeleteCandidateFiles();
}

void frmAlbumCovers::DeleteCandidateFiles()
{
    m_candidates.reset(); // the folder and every candidate file in it
}

void frmAlbumCovers::ResetPictures()
{
    // Undoes the growth and scrolling of a long result list; the next one starts at the top with
    // room for nine.
    Picture1->setGeometry(0, 0, TwipsToPixels(kAreaWidth), TwipsToPixels(kAreaHeight));
    VScroll1->hide();
    VScroll1->setRange(0, 0);
    VScroll1->setValue(0);
    imgNew->clear();
    lblImageFile->clear();
    SetNewCoverVisible(false);
    SetCaptionVisible(this, lblSelectFromBelow, false);
    ClearStatus();
    // Later, not at once: a candidate's own click may be on the stack.
    while (CandidateCount() > 0) {
        // The loop ends with the template still at index 0, and all three lists shrink together so
        // that their indexes keep matching. Hiding comes first because deleteLater leaves the
        // widgets alive until control is back in the event loop.
        for (QWidget* w : std::initializer_list<QWidget*>{imgAlbum.back(), lblTop.back(), shpSelection.back()}) {
            w->hide();
            w->deleteLater();
        }
        imgAlbum.pop_back();
        lblTop.pop_back();
        shpSelection.pop_back();
    }
    Picture2->update();
}
