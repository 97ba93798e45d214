#pragma once
// Rating the song playing from three thumbs down (-3) to three thumbs up (3).
#include <QString>

#include <optional>

// The rating after one thumb (+1 up, -1 down); nothing at the bound. A
// stored value outside -3..3 steps back towards the range only.
std::optional<int> RatingAfterThumb(int rating, int step);

// The rating as stored: the number's text, or "" for 0 (NULL in the library).
QString StoredRatingText(int rating);

// The thumbs' picture for a rating, relative to the program folder; empty
// for 0 (the picture is cleared) and for a value outside -3..3 (the picture
// stays as it is; see RatingPictureChanges).
QString RatingPicture(int rating);
bool RatingPictureChanges(int rating);
// The caption beside the picture: "Current Rating: None" while no thumbs
// are shown (the look's caption), "Current Rating:" beside a picture.
QString RatingCaption(int rating);

enum class RatingSave { Saved, NoLibraryRow, TagFailed, LibraryFailed };

// Stores the rating of a file: an MP3's rating frame first (through the safe
// tag write), then the Rating of its row in the current library. A file
// with no row in the library is left alone, tag included; so is every file
// while the library cannot be read (LibraryFailed, reported).
RatingSave SaveRating(const QString& fileName, int rating);

// A thumb on the Now Playing screen: steps the model's rating and stores it
// for queue entry 0. A song with no library row keeps 0.
void PressThumb(int step);
