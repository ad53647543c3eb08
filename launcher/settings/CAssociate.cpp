// Registers one file type and one verb of it with the desktop shell.
#include "launcher/settings/CAssociate.h"

#include "platform/FileTypeRegistration.h"

using namespace Qt::StringLiterals;

// Checks four properties in a fixed order, then hands them to the writer with the extension and
// icon in a single registerVerb() call. The first empty one throws its own numbered
// AssociateError, so the writer is not touched. The error also holds its text as a std::string,
// since what() must return a pointer that outlives the call.
AssociateError::AssociateError(int number, QString source, QString description)
    : number_(number)
    , source_(std::move(source))
    , description_(std::move(description))
    , what_(description_.toStdString())
{
}

CAssociate::CAssociate(platform::FileTypeRegistration &writer)
    : writer_(writer)
{
}

void CAssociate::Associate()
{
    const QString source = u"Associate Class"_s;
    if (Title.isEmpty())
        throw AssociateError(922, source, u"Associate Class - Application title not specified"_s);
    if (Class.isEmpty())
        throw AssociateError(926, source, u"Associate Class - Application Class name not specified"_s);
    if (AppCommand.isEmpty())
        throw AssociateError(930, source, u"Associate Class - Command line of the program not specified"_s);
    if (MenuItem.isEmpty())
        throw AssociateError(932, source, u"Associate Class - Menu Item of program not specified"_s);
    writer_.registerVerb({ Title, Class, Extension, AppCommand, MenuItem, DefaultIcon });
}
