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
// The password form stored now, read afresh: the Configurator sets and
// clears the password while the player runs, and the player must neither
// take the old password nor refuse the new one. gstrPassword follows it; a
// clear one is hashed first, as at start-up.
QString StoredOperatorPassword();

// Setting or clearing the operator password (the Configurator's Password
// frame and the player's password page).
enum class PasswordChange {
    Set,      // the hash of the new password is stored
    Cleared,  // no password is stored any more
    Blank,    // refused: the new password is empty or only blanks
    Mismatch, // refused: the confirmation differs
    Failed,   // the setting could not be written
};
// Stores the hash of `typed` when it has text and equals `confirm` (both
// normalised first); the Password setting and gstrPassword follow.
PasswordChange SetOperatorPassword(const QString& typed, const QString& confirm);
// Removes the stored password.
PasswordChange ClearOperatorPassword();
// The message a change shows ("Password Cleared", ...).
QString PasswordChangeMessage(PasswordChange change);
