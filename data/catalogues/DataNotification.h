#pragma once
#include <map>

#include "data/catalogues/DataNoti.h"
#include "framework/TypeNoti.h"

// The local reminders' texts by kind.
struct DataNotification {
    std::map<TypeNoti, DataNoti> DictDataNoti;
};
