#pragma once
// The Lyrics screen: the song playing with its cover, its plain lyrics
// thirty rows a page with the timed line lit as the song plays, and a
// banner with that line in large letters. It renders playback's
// now-playing model; its look follows the artist screen's panel.
#include "player/base/ScreenBase.h"
#include "player/nowplaying/LyricsLook.h"

#include <QLabel>
#include <QMenu>

class ClickLabel;
class QListWidget;
class SkinnedButton;
class Slider;
struct NowPlayingState;

// The frame around the screen: a border and a fill that the look menus set.
class LyricsShape : public QWidget {
    Q_OBJECT
    Q_PROPERTY(qint64 borderColor MEMBER m_borderColor WRITE setBorderColor)
    Q_PROPERTY(qint64 fillColor MEMBER m_fillColor WRITE setFillColor)
    Q_PROPERTY(int fillStyle MEMBER m_fillStyle WRITE setFillStyle)
    Q_PROPERTY(int borderStyle MEMBER m_borderStyle WRITE setBorderStyle)
public:
    explicit LyricsShape(QWidget* parent);
    void setBorderColor(qint64 colour);
    void setFillColor(qint64 colour);
    void setFillStyle(int style);     // 0 filled, 1 transparent
    void setBorderStyle(int style);   // 0 none, 1 solid

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    qint64 m_borderColor = 0xFF8080;
    qint64 m_fillColor = 0xC0FFFF;
    int m_fillStyle = 1;
    int m_borderStyle = 1;
};

class frmLyrics : public ScreenBase {
    Q_OBJECT
public:
    explicit frmLyrics(QWidget* parent = nullptr);
    ~frmLyrics() override;

    void ApplyLyricsSkin(bool firstTime);
    void ShowLyricsPage();

    void cmdLyricsPageDown_Click();
    void cmdLyricsPageUp_Click();
    void picAlbum_Click();
    void OpenLyricsAlbum();
    // The cover's flight to the album page (AnimateCovers).
    void HideForCoverAnimation();
    void DrawCoverForAnimation();
    void RestoreAfterCoverAnimation();
    void Label_MouseDown(Qt::MouseButton button, bool isMain);

    LyricsShape* frmMain = nullptr;
    ClickLabel* lblMain = nullptr;
    QLabel *lblArtist = nullptr, *lblArtist2 = nullptr;
    QLabel *lblTitle = nullptr, *lblTitle2 = nullptr;
    QLabel *lblAlbum = nullptr, *lblAlbum2 = nullptr;
    QLabel* picFrmAlbum = nullptr;
    QLabel* frmAlbum = nullptr;
    ClickLabel* picAlbum = nullptr;
    QListWidget* lstLyrics = nullptr;
    SkinnedButton* cmdLyricsPageUp = nullptr;
    SkinnedButton* cmdLyricsPageDown = nullptr;
    Slider* sldLyrics = nullptr;
    QLabel* lblPage = nullptr;
    QLabel* lblMaxPage = nullptr;
    QLabel *lblCurrentLyric = nullptr, *lblCurrentLyric2 = nullptr;
    QLabel* picAniAlbum = nullptr;
    QMenu* mnuMainColors = nullptr;
    QAction* mnuFrameBorderVisible = nullptr;
    QAction* mnuMainBackgroundTranparent = nullptr;

    // The parts the look menus work on.
    NowPlayingLookParts LookParts() const;

private:
    void buildControls();
    void buildMenu();
    void renderState(const NowPlayingState& state);
    void showBanner(const QString& text);

    QString shownCover_;
    QStringList shownLines_;
    int shownLine_ = -1;
    QString shownBanner_;
};
