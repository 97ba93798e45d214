#pragma once
// The file question every "Find Alternate CD Cover Locally" entry and the
// cover finder's "Use Local Image File" ask: a picture from the program
// folder's Images folder on (player/base/Prompts.h).
#include <QString>

class QWidget;

// The chosen file; "" when the question was cancelled.
QString ChooseLocalCoverPicture(QWidget* parent);
