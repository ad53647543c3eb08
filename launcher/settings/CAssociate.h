// Registers one file type and one verb of it with the desktop shell.
#pragma once

#include <QString>
#include <exception>
#include <string>

namespace platform {
class FileTypeRegistration;
}

// A numbered error of the class, raised before anything is written.
class AssociateError : public std::exception {
public:
    AssociateError(int number, QString source, QString description);

    int number() const { return number_; }
    const QString &source() const { return source_; }
    const QString &description() const { return description_; }
    const char *what() const noexcept override { return what_.c_str(); }

private:
    int number_;
    QString source_;
    QString description_;
    std::string what_;
};

class CAssociate {
public:
    // Writes through writer, which must outlive the object.
    explicit CAssociate(platform::FileTypeRegistration &writer);

    // Kept between calls, so further verbs of one type need only AppCommand and MenuItem.
    QString Title; // the type's description
    QString Class; // the name of the type's class key
    QString Extension; // with its leading dot
    QString AppCommand; // the verb's command line, "%1" where the file's path goes
    QString MenuItem; // the verb's name in the file's menu
    QString DefaultIcon; // file + "," + icon index (an icon name on Linux)

    // Checks the properties (AssociateError 922, 926, 930 or 932), then writes the
    // type, the extension, the verb's command and the icon. Write failures are not
    // raised: a desktop that refuses them leaves the old registration.
    void Associate();

private:
    platform::FileTypeRegistration &writer_;
};
