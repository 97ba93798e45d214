#pragma once
// The operator password is kept only as a salted PBKDF2 hash of its
// normalised form (trimmed, upper case), so the check ignores letter case
// and surrounding blanks and nothing readable is ever stored.
#include <QString>

// The stored form: "pbkdf2-sha256$<iterations>$<salt hex>$<hash hex>".
QString HashOperatorPassword(const QString& password);
// True when `stored` has the hash shape above.
bool IsOperatorPasswordHash(const QString& stored);
// Compares in constant time; false for an empty or malformed stored value.
bool CheckOperatorPassword(const QString& typed, const QString& stored);
// Trimmed, upper case.
QString NormaliseOperatorPassword(const QString& text);
// A clear password left in the settings (from an older settings file) is
// replaced by its hash in the Password setting and in gstrPassword.
// True when it changed anything.
bool MigrateOperatorPassword();
