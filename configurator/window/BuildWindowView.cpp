#include "configurator/window/BuildWindowView.h"

#include "common/TextHelpers.h"
#include "configurator/window/frmStartUp.h"
#include "platform/ButtonApi.h"
#include "platform/MediaLength.h"
#include "platform/SkinnedButton.h"

#include <QAbstractButton>
#include <QApplication>
#include <QEvent>
#include <QPixmap>

namespace {

constexpr int kCountIntervalMs = 250;

QPixmap Fitted(const QImage& image, const QLabel* label)
{
    if (image.isNull())
        return {};
    return QPixmap::fromImage(image.scaled(label->size(), Qt::KeepAspectRatio, Qt::SmoothTransformation));
}

bool IsUserInput(QEvent::Type type)
{
    switch (type) {
    case QEvent::MouseButtonPress:
    case QEvent::MouseButtonRelease:
    case QEvent::MouseButtonDblClick:
    case QEvent::KeyPress:
    case QEvent::KeyRelease:
    case QEvent::Wheel:
    case QEvent::TouchBegin:
    case QEvent::TouchUpdate:
    case QEvent::TouchEnd:
        return true;
    default:
        return false;
    }
}

// Whether a show (or hide) of the widget would change nothing: it was
// shown (hidden) on purpose already, the test Qt itself makes first.
bool ShownAsAsked(const QWidget* widget, bool shown)
{
    return widget->testAttribute(Qt::WA_WState_ExplicitShowHide) && widget->isHidden() != shown;
}

} // namespace

BuildWindowView::BuildWindowView(frmStartUp& window) : m_window(window)
{
    SetBuildView(this);
    m_previousCoverView = SetCoverView(this);
}

BuildWindowView::~BuildWindowView()
{
    SetBuildView(nullptr);
    SetCoverView(m_previousCoverView);
}

void BuildWindowView::RepaintSoon(QWidget* widget)
{
    // Painting happens when the scan lets events run (a few times a
    // second); a caption change only asks for it.
    widget->update();
}

void BuildWindowView::ProcessEvents()
{
    Flush();
    QApplication::processEvents(QEventLoop::AllEvents, 20);
}

void BuildWindowView::Defer(QLabel* label, const QString& text)
{
    for (auto& [pending, pendingText] : m_pending) {
        if (pending == label) {
            pendingText = text;
            return;
        }
    }
    m_pending.emplace_back(label, text);
}

void BuildWindowView::Flush()
{
    for (const auto& [label, text] : m_pending) {
        label->setText(text);
        RepaintSoon(label);
    }
    m_pending.clear();
    if (m_pendingTitle) {
        m_window.setWindowTitle(*m_pendingTitle);
        m_pendingTitle.reset();
    }
}

void BuildWindowView::SetStatus(const QString& text) { Defer(m_window.lblDownloadStatus, text); }

void BuildWindowView::ShowBuildProgress(const QString& artist, const QString& album, const QString& title)
{
    frmStartUp& w = m_window;
    // Asked for every song: only a change of state goes through show and hide.
    if (!ShownAsAsked(w.imgBuildAlbumCover, false))
        w.imgBuildAlbumCover->hide();
    for (QWidget* c : std::initializer_list<QWidget*>{w.lblArtist, w.lblAlbum, w.lblTitle, w.lblBuildArtist,
                                                      w.lblBuildAlbum, w.lblBuildTitle})
        if (!ShownAsAsked(c, true))
            c->show();
    Defer(w.lblBuildArtist, artist);
    Defer(w.lblBuildAlbum, album);
    Defer(w.lblBuildTitle, title);
}

void BuildWindowView::ShowSongCount()
{
    // Counting is a query over the whole table: a few times a second is
    // plenty for a label, and keeps a build linear in its files.
    if (m_sinceCount.isValid() && m_sinceCount.elapsed() < kCountIntervalMs)
        return;
    m_window.ShowSongCount();
    m_sinceCount.restart();
}

qint64 BuildWindowView::SoundDurationMs(const QString& path) { return MediaLengthMs(path); }

void BuildWindowView::SetWindowCaption(const QString& text) { m_pendingTitle = text; }

void BuildWindowView::SetCurrentFile(const QString& path) { Defer(m_window.lblCurrentFile, path); }

void BuildWindowView::HideBuildPreview()
{
    frmStartUp& w = m_window;
    for (QWidget* c : std::initializer_list<QWidget*>{w.lblArtist, w.lblTitle, w.lblAlbum, w.lblBuildArtist,
                                                      w.lblBuildTitle, w.lblBuildAlbum, w.imgBuildAlbumCover})
        c->hide();
}

void BuildWindowView::EnterTransferBusyState() { m_window.EnterBusyState(); }

void BuildWindowView::LeaveTransferBusyState()
{
    m_window.SetLibraryControlsEnabled(true);
    abmSetCaption(m_window.cmdCancel, QStringLiteral("Close"));
    m_window.repaint();
}

void BuildWindowView::ShowWindow() { m_window.show(); }

// The cover work's captions show at once: its lookups run their own event
// loop, in which the progress captions pending so far show too.
void BuildWindowView::SetDownloadStatus(const QString& caption)
{
    Flush();
    m_window.lblDownloadStatus->setText(caption);
}

void BuildWindowView::RepaintDownloadStatus() { RepaintSoon(m_window.lblDownloadStatus); }

void BuildWindowView::ShowBuildAlbumCover(const QImage& picture)
{
    if (!picture.isNull())
        m_window.imgBuildAlbumCover->setPixmap(Fitted(picture, m_window.imgBuildAlbumCover));
    m_window.imgBuildAlbumCover->show();
}

void BuildWindowView::ShowCandidateCovers(const QImage& large, const QImage& medium, const QImage& small)
{
    m_window.wbAlbumCoverLarge->setPixmap(Fitted(large, m_window.wbAlbumCoverLarge));
    m_window.wbAlbumCoverMedium->setPixmap(Fitted(medium, m_window.wbAlbumCoverMedium));
    m_window.wbAlbumCoverSmall->setPixmap(Fitted(small, m_window.wbAlbumCoverSmall));
}

BuildInputFilter::BuildInputFilter(QWidget* cancelButton) : m_cancel(cancelButton)
{
    qApp->installEventFilter(this);
}

BuildInputFilter::~BuildInputFilter() { qApp->removeEventFilter(this); }

bool BuildInputFilter::eventFilter(QObject* watched, QEvent* event)
{
    if (!IsUserInput(event->type()))
        return false;
    // Input meant for the Cancel button (or a dialog the run opened) passes.
    auto* widget = qobject_cast<QWidget*>(watched);
    if (!widget)
        return false;
    if (widget == m_cancel || widget->window() != m_cancel->window())
        return false;
    return true;
}
