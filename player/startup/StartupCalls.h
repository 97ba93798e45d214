#pragma once
// The start-up's and the worker timers' calls into other areas of the
// player, gathered in one table so tests can record them and so each call
// has one place that forwards to its owner. Defaults forward to the real
// functions (or do nothing where the owning screen does not exist yet).
#include <QString>

#include <functional>
#include <optional>

class QWidget;

struct StartupCalls {
    // Main window (mdiHost): built with every screen, then shown.
    std::function<QWidget*()> loadMainWindow;
    std::function<void()> showMainWindow;
    std::function<void()> startPlaybackTick;      // frmArtists' Timer1
    std::function<void()> clearStatus;
    std::function<void()> updateCreditsDisplay;
    // hide, repaint, show, repaint; false when the screen is not there
    std::function<bool(const QString& form)> showFirstScreen;
    std::function<void(const QString& form)> hideScreen;
    std::function<void()> setRandomButtonOn;      // togRandom "ON" and its picture
    // Queue and playback.
    std::function<void()> loadQueueTable;
    std::function<void()> toggleRandom;
    std::function<void()> queueAutoDJSong;
    std::function<void()> playSong;
    std::function<int()> queueLength;
    // Full-screen video: its object's State when one exists, its window's
    // visibility.
    std::function<std::optional<int>()> fullScreenVideoState;
    std::function<bool()> fullScreenVideoVisible;
    // Screen saver stages: the cover browser and its page turning.
    std::function<void()> showAlbumCoversScreen;
    std::function<void(int intervalMs)> startCoverPageTurning;
    std::function<void()> stopCoverPageTurning;
    // Library screens.
    std::function<void(bool firstSetUp)> populateArtists;
    std::function<void(bool firstSetUp)> populateAlbums;
    std::function<void(bool firstSetUp)> populateAlbums3;
    std::function<void(bool firstSetUp)> applyGenresSkin;
    std::function<void(bool firstSetUp)> applyHomeSkin;
    std::function<void(const QString& form, const QString& letterPicture)> resetLetterSlider;
    std::function<void()> fillHomePage; // statistics, most played, newest
    std::function<void()> showHomeForm;  // frmHome at 0,0, shown, repainted
    std::function<void()> hideAllScreensButHome;
};

// The calls in force.
StartupCalls& Calls();
// The defaults.
StartupCalls DefaultStartupCalls();

// Replaces some calls for one test scope and restores them afterwards.
class ScopedStartupCalls {
public:
    ScopedStartupCalls() : m_saved(Calls()) {}
    ~ScopedStartupCalls() { Calls() = m_saved; }
    ScopedStartupCalls(const ScopedStartupCalls&) = delete;
    ScopedStartupCalls& operator=(const ScopedStartupCalls&) = delete;

private:
    StartupCalls m_saved;
};
