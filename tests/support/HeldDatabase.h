#pragma once
// Another program with the settings file open on a connection of its own,
// which can hold the file against the program's writes, or against its
// reads too, and let go of it again.
#include <QByteArray>
#include <QString>

struct sqlite3;

namespace testsupport {

class OtherProgram {
public:
    explicit OtherProgram(const QString& settingsPath);
    ~OtherProgram();
    OtherProgram(const OtherProgram&) = delete;
    OtherProgram& operator=(const OtherProgram&) = delete;

    // Holds the write lock: the program can still read.
    bool HoldAgainstWriters();
    // Holds the file so that nobody else can even read it.
    bool HoldAgainstReaders();
    // Commits and closes the file, as a program that ends.
    void LetGo();
    // A setting as the file holds it, read on this connection.
    QString Value(const char* name);
    // Stores a setting as the Configurator does, on this connection.
    bool Store(const char* name, const QString& value);

private:
    void Open();
    QByteArray m_path;
    sqlite3* m_db = nullptr;
};

} // namespace testsupport
