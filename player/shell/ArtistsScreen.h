#pragma once
// The artist screen (frmArtists, player/browse) as the others drive it and
// read its look. The screen registers itself when built
// (RegisterScreenInterface in player/base/ScreenInterface.h); callers ask
// ScreenOf<ArtistsScreen>() and fall back to their own defaults when it is
// absent.
#include <QColor>
#include <QString>

#include <optional>

class ArtistsScreen {
public:
    virtual ~ArtistsScreen() = default;
    // The flying cover (picAniAlbum) hidden: the album page or BACK returns
    // to the screen.
    virtual void HideFlyingCover() = 0;
    // The letter slider back to 1 with the thumb named after the first
    // letter (`letterPicture`.bmp of the skin), else the skin's button.
    virtual void ResetLetterSlider(const QString& letterPicture) = 0;
    // The letter slider's back colour (a Windows colour number) and its
    // window colour: the editors and the equalizer take them as their own.
    virtual qint64 LetterSliderBackColor() const = 0;
    virtual QColor LetterSliderWindowColor() const = 0;
    // The border colour of the now-playing frame (frmMain).
    virtual qint64 NowPlayingFrameBorderColor() const = 0;
    // The screen's background colour, which the queue screen's count labels
    // take; nothing when the screen has none to give.
    virtual std::optional<QColor> FormBackColor() const { return std::nullopt; }
};
