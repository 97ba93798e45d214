#pragma once
// Addresses the programs show or open: the support e-mail address of the
// error report and the maker's web site. Both are settings; an empty or
// missing setting gives the default below.
#include <QString>

inline constexpr const char* kSupportEmailSetting = "SupportEmail";
inline constexpr const char* kWebSiteAddressSetting = "WebSiteAddress";
inline constexpr const char* kDefaultSupportEmail = "support@velmora.example";
inline constexpr const char* kDefaultWebSiteAddress = "https://www.velmora.example/";

QString SupportEmailAddress();
QString WebSiteAddress();

// Reads one setting without ever reporting an error: the error dialog reads
// settings while it is itself reporting a failure, so a failing read must
// not start another report. Empty when the settings file is missing or the
// row is absent.
QString ReadSettingQuietly(const QString& name);
