#pragma once
// Shared test helpers: a private temporary folder per test and the folder
// where tests drop PNG renderings for review.
#include <QString>
#include <QTemporaryDir>

namespace testsupport {

// Folder for review output (screens, galleries) under the build tree.
QString OutputFolder(const QString& sub = {});

// A folder of the source tree (for example "assets/static"). Known at
// build time, so it holds wherever the test runs and whatever path the
// compiler saw for the test's own file.
QString SourceFolder(const QString& sub = {});

} // namespace testsupport
