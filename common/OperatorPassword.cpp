/*
 * Turns the operator password into a salted hash string, checks typed text against it and keeps
 * the Password setting and gstrPassword in step. Hashing and checking both go through Derive,
 * which normalises the text, so both sides treat it alike. Parse decides what counts as a stored
 * hash: checking needs its consent, and migration takes non-empty text it refuses for a clear
 * password.
 */
#include "common/OperatorPassword.h"

#include "common/PlayerSettings.h"
#include "common/SettingsStore.h"

#include <QCryptographicHash>
#include <QPasswordDigestor>
#include <QRandomGenerator>
#include <QStringList>

namespace {

// Used for new hashes only. A check takes the count from the stored string, so changing this
// leaves existing hashes usable.
constexpr int kIterations = 100000;
// Has to stay a multiple of 4, because the salt is filled in quint32 units (16 bytes are 4 of
// them). Parse also uses it as the least salt size, so a larger value would refuse hashes stored
// with 16.
constexpr int kSaltBytes = 16;
constexpr int kHashBytes = 32;
// If this text changes, Parse refuses the hashes already stored, and MigrateOperatorPassword would
// hash them again as though they were clear passwords.
const QString kScheme = QStringLiteral("pbkdf2-sha256");

QByteArray Derive(const QString& password, const QByteArray& salt, int iterations)
{
    return QPasswordDigestor::deriveKeyPbkdf2(QCryptographicHash::Sha256,
                                              NormaliseOperatorPassword(password).toUtf8(), salt,
                                              iterations, kHashBytes);
}

struct StoredHash {
    int iterations = 0;
    QByteArray salt;
    QByteArray hash;
};

// On false, `out` may be partly filled; use it only after true.
bool Parse(const QString& stored, StoredHash& out)
{
    const QStringList parts = stored.split(QLatin1Char('$'));
    if (parts.size() != 4 || parts[0] != kScheme)
        return false;
    bool ok = false;
    out.iterations = parts[1].toInt(&ok);
    // The upper limit keeps a damaged setting from starting an enormously long derivation.
    if (!ok || out.iterations < 1 || out.iterations > 10'000'000)
        return false;
    // fromHex skips characters that are not hex digits, so acceptance rests on the decoded sizes.
    // A salt written by HashOperatorPassword is 32 digits, a hash 64.
    out.salt = QByteArray::fromHex(parts[2].toLatin1());
    out.hash = QByteArray::fromHex(parts[3].toLatin1());
    return out.salt.size() >= kSaltBytes && out.hash.size() == kHashBytes;
}

// Collects the differences of all bytes before judging, so the time taken does not tell where the
// first one lies. The size test also keeps the index valid in both arrays.
bool ConstantTimeEqual(const QByteArray& a, const QByteArray& b)
{
    if (a.size() != b.size())
        return false;
    unsigned char diff = 0;
    for (qsizetype i = 0; i < a.size(); ++i)
        diff |= static_cast<unsigned char>(a[i] ^ b[i]);
    return diff == 0;
}

} // namespace

QString NormaliseOperatorPassword(const QString& text)
{
    return text.trimmed().toUpper();
}

QString HashOperatorPassword(const QString& password)
{
    QByteArray salt(kSaltBytes, '\0');
    QRandomGenerator::system()->fillRange(reinterpret_cast<quint32*>(salt.data()),
                                          kSaltBytes / int(sizeof(quint32)));
    const QByteArray hash = Derive(password, salt, kIterations);
    return QStringLiteral("%1$%2$%3$%4")
        .arg(kScheme)
        .arg(kIterations)
        .arg(QString::fromLatin1(salt.toHex()), QString::fromLatin1(hash.toHex()));
}

bool IsOperatorPasswordHash(const QString& stored)
{
    StoredHash parsed;
    return Parse(stored, parsed);
}

bool CheckOperatorPassword(const QString& typed, const QString& stored)
{
    StoredHash parsed;
    if (!Parse(stored, parsed))
        return false;
    return ConstantTimeEqual(Derive(typed, parsed.salt, parsed.iterations), parsed.hash);
}

// False means no password, one already hashed, or a write that did not read back. In the last case
// gstrPassword keeps its value and a later call tries again.
bool MigrateOperatorPassword()
{
    if (gstrPassword.isEmpty() || IsOperatorPasswordHash(gstrPassword))
        return false;
    const QString hashed = HashOperatorPassword(gstrPassword);
    WriteSetting(QStringLiteral("Password"), hashed);
    if (ReadSetting(QStringLiteral("Password")) != hashed)
        return false;
    gstrPassword = hashed;
    return true;
}

QString StoredOperatorPassword()
{
    // Has to come first: MigrateOperatorPassword works on gstrPassword, not on a parameter.
    gstrPassword = ReadSetting(QStringLiteral("Password"));
    MigrateOperatorPassword();
    return gstrPassword;
}

namespace {

PasswordChange StorePassword(const QString& stored, PasswordChange success)
{
    // Stored first: a password the store refused (a full disk) has said
    // why, and the one in force stays.
    if (SaveSettings({{QStringLiteral("Password"), stored}}) == SettingsSave::NotStored)
        return PasswordChange::Failed;
    // Read back: a write the database dropped must not look like a changed
    // password either.
    if (ReadSetting(QStringLiteral("Password")) != stored)
        return PasswordChange::Failed;
    gstrPassword = stored;
    return success;
}

} // namespace

PasswordChange SetOperatorPassword(const QString& typed, const QString& confirm)
{
    const QString normalised = NormaliseOperatorPassword(typed);
    if (normalised.isEmpty())
        return PasswordChange::Blank;
    if (normalised != NormaliseOperatorPassword(confirm))
        return PasswordChange::Mismatch;
    // Derive normalises once more, which changes nothing in text that is already trimmed and upper
    // case.
    return StorePassword(HashOperatorPassword(normalised), PasswordChange::Set);
}

// The empty text stored here is refused by Parse, so CheckOperatorPassword then returns false even
// for a blank entry. A caller has to test for "no password" itself.
PasswordChange ClearOperatorPassword() { return StorePassword(QString(), PasswordChange::Cleared); }

QString PasswordChangeMessage(PasswordChange change)
{
    switch (change) {
    case PasswordChange::Set: return QStringLiteral("Password Set");
    case PasswordChange::Cleared: return QStringLiteral("Password Cleared");
    case PasswordChange::Blank: return QStringLiteral("The password cannot be blank.");
    case PasswordChange::Mismatch: return QStringLiteral("The two passwords do not match.");
    case PasswordChange::Failed: return QStringLiteral("The password could not be saved.");
    }
    return {};
}
