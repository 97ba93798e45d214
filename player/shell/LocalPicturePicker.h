#pragma once
// The file question every "Find Alternate CD Cover Locally" entry and the
// cover finder's "Use Local Image File" ask: a picture from the program
// folder's Images folder on. Tests answer it for one scope.
#include <QString>
#include <functional>

class QWidget;

using LocalPictureChooser = std::function<QString(QWidget* parent)>;

// The chosen file; "" when the question was cancelled.
QString ChooseLocalCoverPicture(QWidget* parent);

class ScopedLocalPictureChooser {
public:
    explicit ScopedLocalPictureChooser(LocalPictureChooser chooser);
    ~ScopedLocalPictureChooser();
    ScopedLocalPictureChooser(const ScopedLocalPictureChooser&) = delete;
    ScopedLocalPictureChooser& operator=(const ScopedLocalPictureChooser&) = delete;

private:
    LocalPictureChooser m_previous;
};
