#pragma once
// What both NEW screens are: the chrome (frame, line, heading, status, page
// numbers), the three play buttons, the switch to the other view, the page
// arrows and the page slider, paging through a list `perPage` rows a page
// with the letter of a page's first row on the slider's thumb, and the part
// of the skin they share. The new-songs screen (frmNewTracks) fills a page
// with song buttons, the new-CDs screen (frmNewTracks2) with covers.
#include "player/base/ScreenBase.h"
#include "player/queue/QueueRowWidgets.h"

#include <QRect>
#include <QString>

class QFrame;
class QLabel;
class SkinnedButton;
class Slider;

// Where the two screens differ in their shared controls (twips).
struct NewTracksLayout {
    QString formName;
    int perPage = 0;
    QString switchName;    // the button to the other view
    QString switchCaption;
    int pageUpTop = 0;     // the arrows stand at the right edge
    int pageDownTop = 0;
    QString sliderName;
    QRect sliderTwips;
};

class NewTracksForm : public ScreenBase {
    Q_OBJECT
public:
    void SetHeading(const QString& heading);
    // Fills a page (from 1) of the list.
    virtual void ShowPage(qint64 page) = 0;
    qint64 ShownPage() const;

    void cmdPageUp_Click();
    void cmdPageDown_Click();
    // The skin both screens take: background, page 1, the slider's colour
    // and thumb, the play buttons' and page arrows' looks and pictures.
    void ApplySharedSkin(bool first);

    LabelPair lblSearchResults; // and its shadow lblSearchResults2
    LabelPair lblStatus;        // and lblStatus2
    QLabel* lblPage = nullptr;
    QLabel* lblMaxPage = nullptr;
    QFrame* frmMain = nullptr;
    QFrame* lnResults = nullptr;
    SkinnedButton* cmdPlaySearch = nullptr;
    SkinnedButton* cmdAddToTopSearch = nullptr;
    SkinnedButton* cmdPlayNow = nullptr;
    SkinnedButton* cmdPageUp = nullptr;
    SkinnedButton* cmdPageDown = nullptr;

protected:
    NewTracksForm(QWidget* parent, NewTracksLayout layout);

    // The rows' count and the artist of a row (from 1), for the thumb.
    virtual qint64 RowCount() const = 0;
    virtual QString RowArtist(qint64 row) const = 0;
    // After every arrow click, whether or not the page changed.
    virtual void PageButtonTail();
    // After the thumb followed a drag of the slider.
    virtual void OnSliderTracking() {}

    SkinnedButton* SwitchButton() const { return m_switch; }
    Slider* PageSlider() const { return m_slider; }
    void SetPagingVisible(bool visible);
    // Page 1 of a new list of `pages` pages, with the first row's letter.
    void ShowFirstPage(qint64 pages, const QString& firstLetter);
    // The thumb of a filled page: its first row's letter picture.
    void ShowPageThumb(const QString& letter);
    void SliderChanged();
    void SliderTracking();
private:
    void BuildButtons();

    NewTracksLayout m_layout;
    SkinnedButton* m_switch = nullptr;
    Slider* m_slider = nullptr;
};
