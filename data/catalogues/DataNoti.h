#pragma once
#include <string>
#include <vector>

// The texts of one kind of local reminder; one title and one text are drawn per reminder.
struct DataNoti {
    std::vector<std::string> ListTitles;
    std::vector<std::string> ListContents;
};
