/*
 * Routes the build's progress steps to one process-wide view, falling back to a silent one.
 */
#include "configurator/library/BuildView.h"


namespace {
// Not owned: reset it through SetBuildView(nullptr) before the view is destroyed.
BuildView* gView = nullptr;
} // namespace

void SetBuildView(BuildView* view) { gView = view; }

BuildView& CurrentBuildView()
{
    static BuildView silent;
    return gView ? *gView : silent;
}

void ShowBuildProgress(const QString& artist, const QString& album, const QString& title)
{
    CurrentBuildView().ShowBuildProgress(artist, album, title);
}

void ShowSongAlreadyInLibrary()
{
    BuildView& view = CurrentBuildView();
    view.HideBuildPreview();
    view.SetStatus(QStringLiteral("Song Already In Music Library..."));
}
