#pragma once
// Marking a CD as a compilation, shared by the cover browsers' and the album
// page's album menus: every song of the album (hidden ones included) gets
// Compilation "Y" in the current library, and every MP3 of it the tag frame
// "TIT1" = "Y". Other media are never given a tag.
#include <QString>
#include <QStringList>

#include <functional>

struct CompilationMarkResult {
    int songs = 0;        // rows of the album
    int tagsWritten = 0;  // MP3 tags saved with the mark
    bool stored = false;  // the library rows were updated
    bool refused = false; // an empty artist, album or band name: nothing done
    QStringList failedFiles; // MP3 files whose tag could not be written
    QStringList failures;    // why, for each of them in turn
};

// Called before each file with its number (from 1), the total and its name.
using CompilationProgress = std::function<void(int n, int total, const QString& fileName)>;

// The album is named by its artist, album and band name exactly as stored;
// an empty name is refused, so that no key can match every unnamed row.
// A tag that cannot be opened or saved keeps its old content and is listed
// in failedFiles; the library rows are written in one transaction.
CompilationMarkResult MarkAlbumAsCompilation(const QString& artist, const QString& album, const QString& bandName,
                                             const CompilationProgress& progress = {});

// "Please Wait...  Updating File #n of total: file".
QString CompilationProgressText(int n, int total, const QString& fileName);

// What went wrong with a mark, for the operator; empty when it went through.
QString CompilationMarkProblem(const CompilationMarkResult& result);
// Each file whose tag could not be written, a line each with why.
QString CompilationMarkDetails(const CompilationMarkResult& result);
// Shows that problem in a plain message (not fatal), the files listed
// beneath it; nothing when the mark went through.
void ReportCompilationMark(const CompilationMarkResult& result);
