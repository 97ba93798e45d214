#pragma once
// What the cover work of the library build shows in the Configurator window:
// the status line (lblDownloadStatus), the cover preview (imgBuildAlbumCover)
// and the three candidate panes of the web lookup (wbAlbumCoverLarge,
// Medium, Small). The window installs its own view; without one nothing is
// shown, and tests install a recording view.
#include <QImage>
#include <QString>

class CoverView {
public:
    virtual ~CoverView() = default;

    // lblDownloadStatus: caption, and its immediate repaint.
    virtual void SetDownloadStatus(const QString& caption) { (void)caption; }
    virtual void RepaintDownloadStatus() {}

    // imgBuildAlbumCover made visible. A null picture keeps the picture it
    // showed (a cover that cannot be read leaves the preview as it was).
    virtual void ShowBuildAlbumCover(const QImage& picture) { (void)picture; }

    // The candidate pictures of one product, as downloaded; a null image
    // for a size that did not come (or is not a picture). The panes keep the
    // last ones after the lookup.
    virtual void ShowCandidateCovers(const QImage& large, const QImage& medium, const QImage& small)
    {
        (void)large;
        (void)medium;
        (void)small;
    }
};

// The view the cover work reports to; a do-nothing view until one is set.
CoverView& CurrentCoverView();
// Installs a view (nullptr: back to the do-nothing view); returns the one
// installed before, so a test can put it back. The caller keeps ownership.
CoverView* SetCoverView(CoverView* view);
