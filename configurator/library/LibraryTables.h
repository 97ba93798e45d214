#pragma once
// Music library tables of the libraries database: the fixed column set,
// creating, dropping and listing them.
#include <QString>
#include <QStringList>
#include <optional>

// The name an operator typed, as the window turns it into a library name
// (every blank becomes "_").
QString LibraryNameFromInput(const QString& typed);

// Creates the library table unless a table of that name holds rows; an
// empty one is replaced so that it gets the current column set. False
// when the name is not a valid library name, the table holds rows, or the
// statement failed; nothing is reported (the window shows its own message).
bool CreateMusicLibrary(const QString& name);

// Drops the library table; a failure is reported by the data layer.
// Reserved and invalid names are refused (false) without touching anything.
bool DropLibraryTable(const QString& name);

// The indexes of a library table (Filename first, which keeps the build's
// per-file look-ups fast); made with every new library and added to older
// ones when missing.
bool EnsureLibraryIndexes(const QString& name);

// The window's library list box as GetMusicLibraries drives it.
class LibraryListBox {
public:
    virtual ~LibraryListBox() = default;
    virtual void Clear() = 0;
    virtual void AddItem(const QString& name) = 0;
    // Selects the entry of exactly this text; false when there is none.
    virtual bool SelectText(const QString& name) = 0;
    // Selects entry `index`; false when there is none.
    virtual bool SelectIndex(int index) = 0;
};

// Refills the list box with the library tables (left as it was when there
// are none), sets gstrCurrentMusicLibrary from the setting
// CurrentMusicLibrary ("MusicLibrary1" when empty) and selects it, or the
// first entry when it is not listed. The window's selection handler then
// takes the selected entry as the current library.
void GetMusicLibraries(LibraryListBox& box);

// Number of rows of a library table; nothing when it is not a library
// table or cannot be counted.
std::optional<qint64> CountLibraryRows(const QString& name, int selector);
