// One address book entry as the join rule sees it.
#pragma once

#include <QString>

struct AddressAlias {
    QString alias;
    QString address;
};
