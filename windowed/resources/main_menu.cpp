// The main window's menu "AZELO".
#include "windowed/resources/resource_tables.hpp"

namespace azelo::resources {

const win::MenuTemplate& MainMenu() {
    static const win::MenuTemplate menu = {
        {"&File",
         0,
         {
             {"&New", 101, {}, false},
             {"Save&As", 104, {}, false},
             {"", 0, {}, true},
             {"E&xit", 105, {}, false},
         },
         false},
        {"&Control Data",
         0,
         {
             {"&Observer Position Data...", 201, {}, false},
             {"&Time of Day Data", 202, {}, false},
         },
         false},
        {"&Run", 401, {}, false},
        {"Su&nrise", 610, {}, false},
        {"R&eset", 701, {}, false},
        {"&Graph", 901, {}, false},
        {"&Help",
         0,
         {
             {"&Startup info", 501, {}, false},
             {"&File info", 502, {}, false},
             {"&Graph info", 507, {}, false},
             {"&Reset info", 503, {}, false},
             {"Su&nrise info", 506, {}, false},
             {"&Time Zone info", 505, {}, false},
             {"&About Azelo...", 504, {}, false},
         },
         false},
    };
    return menu;
}

}  // namespace azelo::resources
