/*
 * Builds the controls both NEW screens share and turns arrow clicks and slider moves into ShowPage
 * calls, which the derived screen answers by filling the page. The page number is kept in no
 * member: the current page is read back from lblPage and the last one from lblMaxPage, so paging
 * depends on those labels being up to date. The slider starts hidden with an empty range, and
 * ShowFirstPage gives it the real one when a list arrives.
 */
#include "player/charts/NewTracksForm.h"

#include "common/SettingsStore.h"
#include "platform/SkinnedButton.h"
#include "platform/Slider.h"
#include "platform/Twips.h"
#include "player/base/PlayerInput.h"
#include "player/base/ScreenRegistry.h"
#include "player/base/ShellWidgets.h"
#include "player/charts/ChartsWidgets.h"
#include "player/charts/NewTracksList.h"
#include "player/shell/modMDIHost.h"
#include "skins/SkinButton.h"
#include "skins/SkinGlobals.h"
#include "skins/SkinPaths.h"

#include <QFrame>
#include <QLabel>

#include <cmath>

NewTracksForm::NewTracksForm(QWidget* parent, NewTracksLayout layout)
    : ScreenBase(parent, kScreenHostWidthTwips, kScreenHostHeightTwips), m_layout(std::move(layout))
{
    // The parameter has been moved from by now, so everything in the body has to read m_layout.
    setObjectName(m_layout.formName);
    BuildNewTracksChromeOn(*this);
    BuildButtons();
}

void NewTracksForm::BuildButtons()
{
    // Every button is 1200 twips square; the play buttons along the bottom,
    // the switch at the bottom right, the arrows at the right edge.
    const struct {
        // Address of the member that receives the new button, which lets one loop fill all six
        // pointers.
        SkinnedButton** button;
        QString name;
        QString caption;
        int left;
        int top;
    } buttons[] = {
        {&cmdPlaySearch, QStringLiteral("cmdPlaySearch"), QStringLiteral("PLAY"), 660, 7560},
        {&cmdAddToTopSearch, QStringLiteral("cmdAddToTopSearch"), QStringLiteral("PLAY NEXT"), 2160, 7560},
        {&cmdPlayNow, QStringLiteral("cmdPlayNow"), QStringLiteral("PLAY NOW!!"), 3660, 7560},
        {&m_switch, m_layout.switchName, m_layout.switchCaption, 11340, 7560},
        {&cmdPageUp, QStringLiteral("cmdPageUp"), QString(), 11340, m_layout.pageUpTop},
        {&cmdPageDown, QStringLiteral("cmdPageDown"), QString(), 11340, m_layout.pageDownTop},
    };
    // Each button starts hidden, and only the switch is shown again at once. The arrows and the
    // slider wait for SetPagingVisible.
    for (const auto& b : buttons) {
        *b.button = MakeButton(this, b.name, b.caption, QRect(b.left, b.top, 1200, 1200));
        (*b.button)->hide();
    }
    m_switch->show();
    connect(cmdPageUp, &QAbstractButton::clicked, this, &NewTracksForm::cmdPageUp_Click);
    connect(cmdPageDown, &QAbstractButton::clicked, this, &NewTracksForm::cmdPageDown_Click);

    m_slider = new Slider(Qt::Vertical, this);
    m_slider->setObjectName(m_layout.sliderName);
    const QRect& at = m_layout.sliderTwips;
    m_slider->setGeometry(TwipsRect(at.x(), at.y(), at.width(), at.height()));
    m_slider->setRange(0, 0);
    m_slider->hide();
    connect(m_slider, &Slider::userChanged, this, [this] { SliderChanged(); });
    connect(m_slider, &Slider::userScrolling, this, [this] { SliderTracking(); });
}

void NewTracksForm::SetHeading(const QString& heading)
{
    lblSearchResults.SetCaption(heading);
}

qint64 NewTracksForm::ShownPage() const
{
    return NewTracksPageFromLabel(lblPage->text());
}

void NewTracksForm::SetPagingVisible(bool visible)
{
    cmdPageUp->setVisible(visible);
    cmdPageDown->setVisible(visible);
    m_slider->setVisible(visible);
}

void NewTracksForm::ShowFirstPage(qint64 pages, const QString& firstLetter)
{
    ShowPage(1);
    lblMaxPage->setText(QString::number(pages));
    // Without pages the range shrinks to 0 to 0, so there is nothing to drag.
    m_slider->setRange(pages > 0 ? 1 : 0, double(pages));
    m_slider->setValue(1);
    lblPage->setText(QStringLiteral("1"));
    const QPixmap thumb(SkinThumbPicture(firstLetter, false));
    if (!thumb.isNull())
        m_slider->setThumbPicture(thumb);
}

void NewTracksForm::ShowPageThumb(const QString& letter)
{
    // A letter without a picture gives a null pixmap, and the slider then keeps the thumb it has.
    const QPixmap thumb(SkinThumbPicture(letter, false));
    if (!thumb.isNull())
        m_slider->setThumbPicture(thumb);
}

void NewTracksForm::PageButtonTail()
{
    PlayerActivity(true);
}

void NewTracksForm::cmdPageDown_Click()
{
    const qint64 page = ShownPage();
    // The last page comes from the label's text. With "3" in both labels nothing is redrawn, yet
    // the click still reaches PageButtonTail and counts as activity.
    if (NewTracksPageFromLabel(lblMaxPage->text()) > page)
        ShowPage(page + 1);
    PageButtonTail();
}

void NewTracksForm::cmdPageUp_Click()
{
    const qint64 page = ShownPage();
    if (page > 1)
        ShowPage(page - 1);
    PageButtonTail();
}

void NewTracksForm::SliderChanged()
{
    ShowPage(qint64(m_slider->value()));
    PlayerActivity(false);
}

void NewTracksForm::SliderTracking()
{
    // Only the thumb follows the drag; the page changes when it is let go.
    const qint64 row = FirstRowOfPage(qint64(std::nearbyint(m_slider->value())), m_layout.perPage);
    // With 10 rows a page, dragging to page 3 looks up row 21. The bounds check matters because
    // slider value 0 gives row -9 and an empty list has no row 1; both use the empty key instead
    // of calling RowArtist.
    const QString letter = row >= 1 && row <= RowCount() ? ThumbLetter(RowArtist(row)) : QString();
    // A drag asks for the picture with true, a resting thumb with false, so the two states can
    // look different.
    const QPixmap thumb(SkinThumbPicture(letter, true));
    if (!thumb.isNull())
        m_slider->setThumbPicture(thumb);
    m_slider->redraw();
    OnSliderTracking();
}

void NewTracksForm::ApplySharedSkin(bool first)
{
    SetSkinBackground(QStringLiteral("Background2"));
    // Label and slider are reset without calling ShowPage here, so the rows have to be filled
    // separately.
    lblPage->setText(QStringLiteral("1"));
    m_slider->setValue(0);
    // Kept in a global as well as handed to the slider, so the value read last holds for other
    // users of that global too.
    gstrScrollbarColor = ReadSkinSetting(gstrActiveSkin, QStringLiteral("ScrollbarColor"));
    m_slider->setDispatchProperty(kSliderDispBackColor, gstrScrollbarColor);
    const QPixmap thumb(SkinFile(QStringLiteral("Button.bmp")));
    if (!thumb.isNull())
        m_slider->setThumbPicture(thumb);
    // The switch button is in neither loop, so its look is not set here.
    for (SkinnedButton* button : {cmdPlaySearch, cmdAddToTopSearch, cmdPlayNow})
        SkinButton(this, button, first, std::nullopt, 3, 3, 10, 0, 0);
    for (SkinnedButton* page : {cmdPageUp, cmdPageDown})
        SkinButton(this, page, first, std::nullopt, 3, 3, 0, 0, 0);
    SkinPageButtonPictures(cmdPageUp, cmdPageDown);
}
