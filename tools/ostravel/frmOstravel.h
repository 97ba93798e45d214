#pragma once
// The synchronized-lyrics editor's window: the song's plain lyric lines
// from its tag, the song playing, and a mark for each line's time. MARK
// LINE (or the space bar) gives the selected line the current second and
// moves to the next; SAVE writes the side file and refills the Lyrics table.
#include <QLabel>
#include <QListWidget>
#include <QPushButton>
#include <QWidget>

#include "common/SyncLyricsFile.h"

#include <optional>
#include <vector>

class AudioControl;

// What the editor holds for one song: its lines and their marks.
class OstravelSession {
public:
    // `lyricsProblem` says why a song has no lines to show when its tag
    // could not give them (empty when the tag holds none).
    OstravelSession(QString songPath, QString title, QString artist, QStringList lines,
                    QString lyricsProblem = {});

    const QStringList& Lines() const { return lines_; }
    std::optional<qint64> Mark(int row) const;
    // Marks the row with the second and answers the row to select next.
    int MarkLine(int row, qint64 second);
    void ClearMark(int row);
    // The marked lines, numbered from 1 as the player's list counts them.
    SyncLyricsDocument Document() const;
    // Writes the side file and refills the Lyrics table; the reason in
    // error when it fails.
    bool Save(QString* error);
    // Marks set or cleared since the last save.
    bool Unsaved() const { return unsaved_; }
    const QString& LyricsProblem() const { return lyricsProblem_; }
    // Takes the marks of the song's side file, so that a save keeps the
    // lines not marked again. A saved line marks the row its number names
    // when that row holds its text, else the first row not yet marked that
    // does (the lyrics were renumbered). Says what the operator should know
    // of saved lines that fit no row (empty when every one fits).
    QString TakeSavedMarks(const SyncLyricLines& saved);
    // What the window says on opening, beside the lines (saved marks left out).
    const QString& OpeningNote() const { return openingNote_; }
    void SetOpeningNote(QString note) { openingNote_ = std::move(note); }

private:
    QString songPath_, title_, artist_;
    QStringList lines_;
    QString lyricsProblem_;
    QString openingNote_;
    std::vector<std::optional<qint64>> marks_;
    bool unsaved_ = false;
};

// The session of an MP3 file: its lines read from its tag, with the marks
// its side file holds.
OstravelSession SessionForSong(const QString& songPath);
// Readies the audio control for the editor: the one player the song plays on.
int InitOstravelAudio(AudioControl& audio);
// Why the song cannot be synchronized, naming the file: it is missing, it is
// no plain file (a folder, a pipe), or it is no audio the control can play
// (it is loaded on player 0 to find out). Empty when it can be played.
QString SongProblem(AudioControl& audio, const QString& songPath);
// A mark as shown: "m:ss".
QString MarkText(qint64 second);

class frmOstravel : public QWidget {
    Q_OBJECT
public:
    // The audio control plays the song on its player 0 (InitOstravelAudio
    // readies it); it is not owned.
    frmOstravel(OstravelSession session, AudioControl* audio, QWidget* parent = nullptr);

    void cmdPlay_Click();
    void cmdMark_Click();
    void cmdSave_Click();
    // Closes the window (Escape too), asking first whether unsaved marks
    // are to be saved; a save that fails keeps the window open.
    void cmdClose_Click();

    const OstravelSession& Session() const { return session_; }

    QLabel* lblSong = nullptr;
    QListWidget* lstLines = nullptr;
    QPushButton* cmdPlay = nullptr;
    QPushButton* cmdMark = nullptr;
    QPushButton* cmdSave = nullptr;
    QPushButton* cmdClose = nullptr;
    QLabel* lblStatus = nullptr;

protected:
    void keyPressEvent(QKeyEvent* event) override;
    void closeEvent(QCloseEvent* event) override;
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    // Space marks the selected line, Delete clears its mark, Escape
    // closes; true when used.
    bool HandleKey(const QKeyEvent& event);
    void showRow(int row);
    // False when the operator's answer keeps the window open.
    bool MayClose();

    OstravelSession session_;
    AudioControl* audio_;
};
