/*
 * Lets a user stamp times on a song's lyric lines while it plays, and saves them as synchronized
 * lyrics. SessionForSong reads the lyrics and any earlier marks into an OstravelSession, which
 * keeps one optional time per line and whether there are unsaved changes, and knows nothing of
 * widgets or sound. The window owns that session, turns keys and buttons into calls on it and then
 * redraws the row concerned. Times are whole seconds read from the audio object, which may be
 * null. A save writes the side file first and the Lyrics table second, and closing the window asks
 * about marks not yet in the side file.
 */
#include "tools/ostravel/frmOstravel.h"

#include "common/ErrorReport.h"
#include "common/TextHelpers.h"
#include "platform/AudioControl.h"
#include "platform/TagFile.h"

#include <QCloseEvent>
#include <QFileInfo>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QVBoxLayout>

// marks_ takes its size from the member lines_, because the parameter has been moved from by then;
// lines_ must therefore be declared before marks_. The two keep the same length, which lets the
// other methods check a row against marks_ and then index lines_.
OstravelSession::OstravelSession(QString songPath, QString title, QString artist, QStringList lines,
                                 QString lyricsProblem)
    : songPath_(std::move(songPath)), title_(std::move(title)), artist_(std::move(artist)), lines_(std::move(lines)),
      lyricsProblem_(std::move(lyricsProblem)), marks_(size_t(lines_.size()))
{
}

// A row out of range reads as unmarked, so the -1 of a list without a current row may be passed.
std::optional<qint64> OstravelSession::Mark(int row) const
{
    return row >= 0 && row < int(marks_.size()) ? marks_[size_t(row)] : std::nullopt;
}

// Returns the row to select next. With three lines, marking row 0 returns 1 and marking row 2
// returns 2, so the selection stays on the last line. A row out of range is handed back and
// nothing changes.
int OstravelSession::MarkLine(int row, qint64 second)
{
    if (row < 0 || row >= int(marks_.size()))
        return row;
    marks_[size_t(row)] = std::max<qint64>(0, second);
    unsaved_ = true;
    return std::min(row + 1, int(marks_.size()) - 1);
}

void OstravelSession::ClearMark(int row)
{
    // Only a mark that was really there counts as a change, so clearing an unmarked row does not
    // bring up the question on closing.
    if (row >= 0 && row < int(marks_.size()) && marks_[size_t(row)]) {
        marks_[size_t(row)].reset();
        unsaved_ = true;
    }
}

// Places saved marks on the present lyrics, which may have been edited since. It leaves unsaved_
// alone, as these marks come from the file. The result is a note about the lines that found no
// row, or empty when all did.
QString OstravelSession::TakeSavedMarks(const SyncLyricLines& saved)
{
    std::vector<bool> taken(marks_.size(), false);
    const auto take = [&](int row, const SyncLyricLine& line) {
        // The text must be equal and each row is given out once, so the repeated lines of a chorus
        // land on separate rows.
        if (row < 0 || row >= int(marks_.size()) || taken[size_t(row)] || lines_[row] != line.LyricLine)
            return false;
        marks_[size_t(row)] = std::max<qint64>(0, line.TimeMarker);
        taken[size_t(row)] = true;
        return true;
    };
    // The first pass settles every line whose number and text still agree. Were moved lines
    // searched for at the same time, one could take the row of an equal line that comes later.
    // LineNumber counts from 1, rows from 0.
    std::vector<const SyncLyricLine*> unplaced;
    for (const SyncLyricLine& line : saved)
        if (!take(line.LineNumber - 1, line))
            unplaced.push_back(&line);
    int left = 0;
    for (const SyncLyricLine* line : unplaced) {
        bool placed = false;
        for (int row = 0; row < int(marks_.size()) && !placed; ++row)
            placed = take(row, *line);
        left += placed ? 0 : 1;
    }
    if (left == 0)
        return {};
    return left == 1 ? QStringLiteral("1 saved line is not in the song's lyrics now; a save leaves it out.")
                     : QStringLiteral("%1 saved lines are not in the song's lyrics now; a save leaves them out.")
                           .arg(left);
}

namespace {

// A save that failed, told in the tool's own sentences, naming the
// synchronized-lyrics file.
QString MarksSaveFailureText(const QString& songPath, const QString& why)
{
    const QString path = SyncLyricsPath(songPath);
    if (path.isEmpty())
        return why; // no file to name: the song has no extension to replace
    const QFileInfo file(path);
    // isDir follows symbolic links, so a link to a folder is left to the general sentence below.
    if (file.isDir() && !file.isSymLink())
        return QStringLiteral("The marks could not be saved: %1 is a folder, not a lyrics file.").arg(file.fileName());
    return QStringLiteral("The marks could not be saved in %1: %2.").arg(file.fileName(), why);
}

} // namespace

// Built anew on each call, in row order and without the unmarked rows: marks on rows 0 and 2 give
// line numbers 1 and 3, the numbering TakeSavedMarks reads back. The window also uses it to get
// the song's path.
SyncLyricsDocument OstravelSession::Document() const
{
    SyncLyricsDocument document{title_, artist_, songPath_, {}};
    for (int row = 0; row < int(marks_.size()); ++row)
        if (marks_[size_t(row)])
            document.lines.push_back({row + 1, *marks_[size_t(row)], lines_[row]});
    return document;
}

// Returns true only when both the side file and the table were written. `error` may be null;
// otherwise it receives the sentence to show.
bool OstravelSession::Save(QString* error)
{
    const SyncLyricsDocument document = Document();
    // Refused before anything is written, so a side file from an earlier save stays as it was.
    if (document.lines.empty()) {
        if (error)
            *error = QStringLiteral("Mark at least one line first.");
        return false;
    }
    QString why;
    if (!WriteSyncLyrics(document, &why)) {
        if (error)
            *error = MarksSaveFailureText(songPath_, why);
        return false;
    }
    // Cleared before the table is filled: if that step fails, Save returns false, yet the marks
    // are kept and the window may close without asking.
    unsaved_ = false; // the side file holds the marks
    if (!FillLyricsTable(songPath_, document.lines)) {
        if (error)
            *error = QStringLiteral("The lyrics were saved, but the Lyrics table could not be filled.");
        return false;
    }
    return true;
}

// Gives back a session in every case; trouble travels inside it as a text for the status line. If
// the tag does not open there are no rows, so saved marks are not looked up either.
OstravelSession SessionForSong(const QString& songPath)
{
    Id3TagComponent tag;
    if (!tag.OpenTagFile(songPath, true))
        return OstravelSession(songPath, {}, {}, {},
                               tag.OpenProblem().isEmpty()
                                   ? QString()
                                   : QStringLiteral("The song's tag could not be read: ") + tag.OpenProblem());
    // Trimmed of spaces only, as the player does, so the line numbers match
    // the player's list (a final line feed gives a last, empty line).
    const QString lyrics = TrimBlanks(tag.GetFrameText(QString::fromLatin1(id3::kLyrics)));
    const QString problem = tag.HoldsLargeFrame(QString::fromLatin1(id3::kLyrics))
                                ? QStringLiteral("The song's lyrics are too large to synchronize. ") + tag.LargeFramesNote()
                                : QString();
    OstravelSession session(songPath, tag.GetFrameText(QString::fromLatin1(id3::kTitle)),
                            tag.GetFrameText(QString::fromLatin1(id3::kArtist)),
                            lyrics.isEmpty() ? QStringList() : SplitPlainLyricsText(lyrics), problem);
    // Marks are taken before the window exists, so its first drawing of the rows already shows
    // them. A song without a side file gets no note; one that is there but unreadable does,
    // because saving will overwrite it.
    if (const auto saved = ReadSyncLyrics(songPath))
        session.SetOpeningNote(session.TakeSavedMarks(*saved));
    else if (SyncLyricsFileExists(songPath))
        session.SetOpeningNote(QStringLiteral("The saved marks in %1 could not be read; a save replaces that file.")
                                   .arg(QFileInfo(SyncLyricsPath(songPath)).fileName()));
    return session;
}

int InitOstravelAudio(AudioControl& audio) { return audio.InitDJSystem(1); }

// Returns the reason a song cannot be used, or an empty text. The file tests run from the plainest
// cause on, so that a missing file or a folder is named as such instead of failing as bad audio.
// The last test really loads the song, into the same index 0 that the window plays.
QString SongProblem(AudioControl& audio, const QString& songPath)
{
    const QFileInfo song(songPath);
    if (!song.exists())
        return QStringLiteral("The song \"%1\" does not exist.").arg(songPath);
    if (song.isDir())
        return QStringLiteral("The song \"%1\" is a folder, not a song file.").arg(songPath);
    if (!song.isFile())
        return QStringLiteral("The song \"%1\" is not a plain file (a pipe or a device, say), so it cannot be played.")
            .arg(songPath);
    if (audio.LoadSoundFast(0, songPath) != AudioControl::Ok)
        return QStringLiteral("The song \"%1\" is not an audio file that can be played.").arg(songPath);
    return {};
}

// Minutes are not split into hours: 75 gives "1:15" and 3605 gives "60:05".
QString MarkText(qint64 second)
{
    return QStringLiteral("%1:%2").arg(second / 60).arg(second % 60, 2, 10, QLatin1Char('0'));
}

// The body must use session_, as the parameter has been moved from. Without an audio object the
// window still works, but Play does nothing and each mark is set at 0.
frmOstravel::frmOstravel(OstravelSession session, AudioControl* audio, QWidget* parent)
    : QWidget(parent), session_(std::move(session)), audio_(audio)
{
    setObjectName(QStringLiteral("frmOstravel"));
    setWindowTitle(QStringLiteral("Velmora Synchronized Lyrics"));
    resize(640, 480);
    lblSong = new QLabel(this);
    lblSong->setObjectName(QStringLiteral("lblSong"));
    // Plain text keeps a file name with markup characters from being shown as rich text.
    lblSong->setTextFormat(Qt::PlainText);
    lblSong->setText(QFileInfo(session_.Document().fileName).fileName());
    lstLines = new QListWidget(this);
    lstLines->setObjectName(QStringLiteral("lstLines"));
    // List rows and session rows share their numbers, so the list must not be sorted or filtered.
    // The item is added first because showRow writes into an existing one.
    for (int row = 0; row < session_.Lines().size(); ++row) {
        lstLines->addItem(QString());
        showRow(row);
    }
    cmdPlay = new QPushButton(QStringLiteral("Play"), this);
    cmdPlay->setObjectName(QStringLiteral("cmdPlay"));
    cmdMark = new QPushButton(QStringLiteral("Mark Line (Space)"), this);
    cmdMark->setObjectName(QStringLiteral("cmdMark"));
    cmdSave = new QPushButton(QStringLiteral("Save"), this);
    cmdSave->setObjectName(QStringLiteral("cmdSave"));
    // Kiosks have no window manager to close the window with.
    cmdClose = new QPushButton(QStringLiteral("Close (Esc)"), this);
    cmdClose->setObjectName(QStringLiteral("cmdClose"));
    lblStatus = new QLabel(this);
    lblStatus->setObjectName(QStringLiteral("lblStatus"));
    lblStatus->setTextFormat(Qt::PlainText);
    // Buttons never take the focus, so after a click on Play the space bar still marks a line
    // instead of pressing the button again.
    for (QPushButton* button : {cmdPlay, cmdMark, cmdSave, cmdClose})
        button->setFocusPolicy(Qt::NoFocus);

    auto* buttons = new QHBoxLayout;
    buttons->addWidget(cmdPlay);
    buttons->addWidget(cmdMark);
    buttons->addStretch();
    buttons->addWidget(cmdSave);
    buttons->addWidget(cmdClose);
    auto* layout = new QVBoxLayout(this);
    layout->addWidget(lblSong);
    layout->addWidget(lstLines, 1);
    layout->addLayout(buttons);
    layout->addWidget(lblStatus);

    lstLines->installEventFilter(this);
    connect(cmdPlay, &QPushButton::clicked, this, &frmOstravel::cmdPlay_Click);
    connect(cmdMark, &QPushButton::clicked, this, &frmOstravel::cmdMark_Click);
    connect(cmdSave, &QPushButton::clicked, this, &frmOstravel::cmdSave_Click);
    connect(cmdClose, &QPushButton::clicked, this, &frmOstravel::cmdClose_Click);
    // With rows, the status shows the note on saved marks, if any; without rows, it tells why
    // there are none. A problem with the lyrics is therefore shown only when the list is empty.
    if (lstLines->count() > 0) {
        lstLines->setCurrentRow(0);
        lblStatus->setText(session_.OpeningNote());
    } else if (!session_.LyricsProblem().isEmpty())
        lblStatus->setText(session_.LyricsProblem());
    else
        lblStatus->setText(QStringLiteral("The song's tag holds no lyrics to synchronize."));
    lblStatus->setWordWrap(true);
    cmdMark->setEnabled(lstLines->count() > 0);
    cmdSave->setEnabled(lstLines->count() > 0);
}

// The row must exist in the list, as the item is used without a check.
void frmOstravel::showRow(int row)
{
    const auto mark = session_.Mark(row);
    lstLines->item(row)->setText((mark ? MarkText(*mark) : QStringLiteral("  -  ")) + QStringLiteral("   ") +
                                 session_.Lines()[row]);
}

void frmOstravel::cmdPlay_Click()
{
    if (!audio_)
        return;
    audio_->StopSound(0);
    const QString song = session_.Document().fileName;
    int result = audio_->LoadSoundFast(0, song);
    if (result == AudioControl::Ok)
        result = audio_->PlaySound(0);
    // Built before the result is tested, so that a later success can recognise and clear exactly
    // this message and leave others, such as the count of saved lines, standing.
    const QString failure = QStringLiteral("The song could not be played: %1").arg(song);
    if (result != AudioControl::Ok)
        lblStatus->setText(failure);
    else if (lblStatus->text() == failure)
        lblStatus->clear();
}

void frmOstravel::cmdMark_Click()
{
    const int row = lstLines->currentRow();
    if (row < 0)
        return;
    const qint64 position = audio_ ? audio_->GetCurrentPos(0) : 0;
    // The position may come in milliseconds or already in seconds. Whole-number division drops the
    // rest: 83999 ms becomes 83, shown as "1:23".
    const qint64 second =
        audio_ && audio_->ScaleUnits() == AudioControl::ScaleMilliseconds ? position / 1000 : position;
    // At the last line `next` is the same row, so another press there overwrites its time.
    const int next = session_.MarkLine(row, second);
    showRow(row);
    lstLines->setCurrentRow(next);
}

void frmOstravel::cmdSave_Click()
{
    QString error;
    if (session_.Save(&error))
        lblStatus->setText(QStringLiteral("Saved %1 synchronized lines.").arg(session_.Document().lines.size()));
    else
        lblStatus->setText(error);
}

// Goes through closeEvent, so the button, the Esc key and a window manager all lead to the same
// question.
void frmOstravel::cmdClose_Click() { close(); }

// Any answer other than yes closes and drops the unsaved marks. After a yes, the unsaved flag
// decides rather than the result of the save: if the side file failed, the window stays open with
// the reason in the status line.
bool frmOstravel::MayClose()
{
    if (!session_.Unsaved())
        return true;
    if (AskQuestion(QStringLiteral("Save the marks you set before closing?"), windowTitle()) != kAnswerYes)
        return true;
    cmdSave_Click();
    return !session_.Unsaved();
}

void frmOstravel::closeEvent(QCloseEvent* event)
{
    if (MayClose())
        event->accept();
    else
        event->ignore();
}

// Shared by keyPressEvent and the list's event filter. True means the key is used up and must go
// no further.
bool frmOstravel::HandleKey(const QKeyEvent& event)
{
    if (event.key() == Qt::Key_Escape) {
        cmdClose_Click();
        return true;
    }
    if (event.key() == Qt::Key_Space) {
        // A held space bar marks once.
        if (!event.isAutoRepeat())
            cmdMark_Click();
        // Repeats are used up too; otherwise the list would receive them while the bar is held.
        return true;
    }
    if (event.key() == Qt::Key_Delete) {
        // ClearMark accepts -1 but showRow does not, hence the check that follows. The selection
        // stays where it is, so the line can be marked again at once.
        session_.ClearMark(lstLines->currentRow());
        if (lstLines->currentRow() >= 0)
            showRow(lstLines->currentRow());
        return true;
    }
    return false;
}

// Covers keys that reach the window itself rather than the list.
void frmOstravel::keyPressEvent(QKeyEvent* event)
{
    if (!HandleKey(*event))
        QWidget::keyPressEvent(event);
}

bool frmOstravel::eventFilter(QObject* watched, QEvent* event)
{
    // The list holds the focus and would take the space bar for its own
    // selection and type-ahead search.
    if (watched == lstLines && event->type() == QEvent::KeyPress && HandleKey(*static_cast<QKeyEvent*>(event)))
        return true;
    return QWidget::eventFilter(watched, event);
}
