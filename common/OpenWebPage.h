#pragma once
// Opens the maker's web site (the WebSiteAddress setting) in the desktop's
// default browser. Only http and https addresses are ever handed over.
#include <QString>
#include <QUrl>

#include <functional>

class QWidget;

enum class WebOpenResult { Opened, NoBrowser, Failed };
using WebPageOpener = std::function<WebOpenResult(const QUrl&)>;

// Replaces the hand-over to the desktop (tests); returns the previous one.
WebPageOpener SetWebPageOpener(WebPageOpener opener);

// True for an absolute http or https address with a host.
bool IsWebAddress(const QUrl& url);

// Opens an address; reports "Could not find any associated Internet
// Browsers" or "Web Page Could Not Be Opened" as a plain notice on failure.
// Returns whether the browser was started.
bool OpenWebAddress(const QString& address);

// Opens the maker's web site; `form` is the calling window.
void OpenWebPage(QWidget* form);
