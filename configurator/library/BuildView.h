#pragma once
// What the library services show on the Configurator window while they
// work: progress captions, the status label, the song count, the busy state
// of the transfer. The window implements it; every default does nothing, so
// services run headless and tests can observe only what they care about.
#include <QString>

class BuildView {
public:
    virtual ~BuildView() = default;

    // Lets pending window events run (the Cancel button among them).
    virtual void ProcessEvents() {}
    // lblDownloadStatus, repainted at once.
    virtual void SetStatus(const QString& /*text*/) {}
    // The three progress labels of fraBuild made visible and captioned, the
    // cover preview hidden (the texts arrive raw; the window formats them).
    virtual void ShowBuildProgress(const QString& /*artist*/, const QString& /*album*/, const QString& /*title*/) {}
    // lblSongCount refreshed from the current library.
    virtual void ShowSongCount() {}
    // The window's title bar.
    virtual void SetWindowCaption(const QString& /*text*/) {}
    // lblCurrentFile, repainted at once.
    virtual void SetCurrentFile(const QString& /*path*/) {}
    // Progress labels and cover preview hidden.
    virtual void HideBuildPreview() {}
    // The transfer's busy state (controls disabled, Close captioned
    // "Cancel") and its end (controls enabled again, "Close").
    virtual void EnterTransferBusyState() {}
    virtual void LeaveTransferBusyState() {}
    // Shows the window without modality (the transfer runs during its load).
    virtual void ShowWindow() {}
    // Playing time in milliseconds from the window's audio control, for a
    // file whose tag gives none; 0 when unknown.
    virtual qint64 SoundDurationMs(const QString& /*path*/) { return 0; }
};

// The view the services talk to; a do-nothing view when none is set.
void SetBuildView(BuildView* view);
BuildView& CurrentBuildView();

// The build's progress steps, through the current view. The second hides
// the preview and shows "Song Already In Music Library..." as the status.
void ShowBuildProgress(const QString& artist, const QString& album, const QString& title);
void ShowSongAlreadyInLibrary();
