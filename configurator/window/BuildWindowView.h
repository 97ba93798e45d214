#pragma once
// frmStartUp as the library services' view: progress captions, the status
// line, the song count and the transfer's busy state. Captions change
// when the scan lets events run, about twenty times a second, so that a
// fast scan spends its time on files, not on painting.
#include "configurator/library/BuildView.h"
#include "configurator/library/CoverView.h"

#include <QElapsedTimer>
#include <QHash>
#include <QLabel>

#include <optional>
#include <utility>
#include <vector>
#include <QObject>

class frmStartUp;

class BuildWindowView : public BuildView, public CoverView {
public:
    explicit BuildWindowView(frmStartUp& window);
    ~BuildWindowView() override;

    void ProcessEvents() override;
    void SetStatus(const QString& text) override;
    void ShowBuildProgress(const QString& artist, const QString& album, const QString& title) override;
    void ShowSongCount() override;
    void SetWindowCaption(const QString& text) override;
    void SetCurrentFile(const QString& path) override;
    void HideBuildPreview() override;
    void EnterTransferBusyState() override;
    void LeaveTransferBusyState() override;
    void ShowWindow() override;
    qint64 SoundDurationMs(const QString& path) override;

    void SetDownloadStatus(const QString& caption) override;
    void RepaintDownloadStatus() override;
    void ShowBuildAlbumCover(const QImage& picture) override;
    void ShowCandidateCovers(const QImage& large, const QImage& medium, const QImage& small) override;

    // Shows the captions still waiting; the run calls it before it writes
    // the window's labels itself.
    void Flush();

private:
    void RepaintSoon(QWidget* widget);
    // Captions wait for the next moment the window may paint, so that a
    // fast scan does not lay out texts nobody sees.
    void Defer(QLabel* label, const QString& text);

    frmStartUp& m_window;
    QElapsedTimer m_sinceCount;
    // A handful of labels, each set for every song: a short list, in the
    // order they were first set.
    std::vector<std::pair<QLabel*, QString>> m_pending;
    std::optional<QString> m_pendingTitle;
    CoverView* m_previousCoverView = nullptr;
};

// Lets only the Cancel button take user input while a build runs.
class BuildInputFilter : public QObject {
public:
    explicit BuildInputFilter(QWidget* cancelButton);
    ~BuildInputFilter() override;
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    QWidget* m_cancel;
};
