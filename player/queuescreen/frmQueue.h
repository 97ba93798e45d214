#pragma once
// The queue screen: the song playing, the waiting songs six to a page, and
// the commands on them. What it decides lives in QueueDisplay (the redraw
// model), QueueCommands and QueuePlaylists; this form shows and forwards.
#include "player/queue/QueueRowWidgets.h"
#include "player/base/ScreenBase.h"
#include "player/queue/QueueCommands.h"
#include "player/queue/QueueScreenView.h"
#include "player/queue/QueueSelection.h"

#include <QString>

struct NowPlayingState;
#include <QWidget>

#include <array>
#include <functional>

class QFrame;
class QLabel;
class SkinnedButton;

class frmQueue : public ScreenBase, public QueueScreenView {
    Q_OBJECT
public:
    explicit frmQueue(QWidget* parent = nullptr);
    ~frmQueue() override;

    // QueueScreenView
    void ShowQueue(const QueueScreenModel& model) override;
    void HideRows() override;
    void ClearSelection() override;
    int PageLabel() const override;
    void SetPageLabel(int page) override;
    void ApplyElementChoices(bool playing) override;

    // The outer frame's border colour (a colour number; the skin gives it the
    // artist screen's).
    void SetMainFrameColor(qint64 colour);
    qint64 MainFrameColor() const;

    // Chooses the entry `row` (1..6) of the page shows, highlights it and
    // shows the row commands that fit it; a row with no entry shows none.
    void SelectQueueEntry(int row);
    // The position number of the chosen song where it waits now (the next
    // song is 2); 0 when none is chosen.
    int RememberedSelection() const;
    // The row frame drawn as selected (0 for none).
    int HighlightedRow() const;

    void lblOverlay_Click(int index);
    void Label3_Click();
    void cmdPlayNow_Click();
    void cmdQueueUp_Click();
    void cmdQueueDown_Click();
    void cmdRemove_Click();
    void cmdClearQueue_Click();
    void cmdShuffleQueue_Click();
    void cmdQueuePageDown_Click();
    void cmdQueuePageUp_Click();
    void cmdCreatePlaylist_Click();
    void cmdOpenPlaylist_Click();

    // The look editor's popup of a button (caption key empty for a picture
    // button, whose menu has no text items).
    void ShowButtonMenu(QWidget* button, const QString& captionKey, const QString& textureKey, bool pictureOnly);

    // Controls; each widget's object name is its member name (array members
    // share it and carry an "Index" property). Row arrays are indexed 1..6
    // (index 0 of picVideo is the now-playing mark).
    QFrame* frmMain = nullptr;
    QLabel* picNowPlayingContainer = nullptr;
    QLabel* lblNowPlaying = nullptr;
    QLabel* picNowPlaying = nullptr;
    QWidget* picVideoDisplay = nullptr;
    LabelPair Label5;
    LabelPair lblNPArtist, lblNPTitle, lblNPAlbum, lblNPYear;
    LabelPair lblNowPlayingArtist, lblNowPlayingTitle, lblNowPlayingAlbum, lblNowPlayingYear, lblNowPlayingTime;

    QLabel* picFollowedByContainer = nullptr;
    std::array<QFrame*, 7> frmFollowedBy{};
    std::array<QLabel*, 7> picFollowedBy{};
    std::array<QLabel*, 7> picVideo{};
    std::array<LabelPair, 7> lblFBNum, lblFBArtist, lblFollowedByArtist, lblFBTitle, lblFollowedByTitle, lblFBAlbum,
        lblFollowedByAlbum, lblFBYear, lblFollowedByYear, lblFollowedByTime;
    std::array<QLabel*, 7> lblOverlay{};

    LabelPair Label1; // "Song(s) Remaining In Queue"
    LabelPair lblSongCount;
    LabelPair Label3; // "Remaining In Queue"
    LabelPair lblTotalTime;
    QLabel* lblTotalSeconds = nullptr;
    QLabel* lblPage = nullptr;
    QLabel* lblMaxPage = nullptr;
    QLabel* lblFromRandom = nullptr;

    SkinnedButton* cmdPlayNow = nullptr;
    SkinnedButton* cmdQueueUp = nullptr;
    SkinnedButton* cmdQueueDown = nullptr;
    SkinnedButton* cmdRemove = nullptr;
    SkinnedButton* cmdClearQueue = nullptr;
    SkinnedButton* cmdShuffleQueue = nullptr;
    SkinnedButton* cmdCreatePlaylist = nullptr;
    SkinnedButton* cmdOpenPlaylist = nullptr;
    SkinnedButton* cmdQueuePageUp = nullptr;
    SkinnedButton* cmdQueuePageDown = nullptr;

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;
    void hideEvent(QHideEvent* event) override;

private:
    // The time, totals and video layout from playback's now-playing model.
    void RenderNowPlaying(const NowPlayingState& state);
    void BuildNowPlaying();
    void BuildRows();
    void BuildCountsAndButtons();
    void ShowRow(int i, const struct QueueRowModel& row);
    void SetRowVisible(int i, bool visible);
    void HighlightRow(int i);
    void ShowVideoMark(QLabel* mark, bool video);
    void DrawCover(QLabel* target, const QString& fileName, const QString& album);
    void ShowPageButtons();
    // Highlights the chosen song where it waits now and shows its commands,
    // turning to its page when it moved off the one shown.
    void ShowSelection(int shownPage);
    bool HandleMouseDown(QObject* watched, QMouseEvent* event);

    QueueSelection m_selection;
    // The row commands the chosen song offers (Up and Down follow its place).
    RowCommands m_commands;
    // The song and panel layout the now-playing render last saw.
    quint64 shownSong_ = 0;
    int shownLayout_ = -1;
};

// The queue screen while it exists, else nullptr.
frmQueue* QueueForm();
