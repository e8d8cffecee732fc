// qxroot time: the current time, local and universal, with its Julian day.
#include <iostream>

#include "QxToolCommands.h"
#include "QxToolText.h"
#include "text/KvNumberText.h"
#include "units/KvTimeStamp.h"

namespace qxtool {

void addTimeCommand(CLI::App& app)
{
  CLI::App* time = app.add_subcommand("time", "The current time, local and universal, and its Julian day");
  time->callback([] {
    KvTimeStamp local(KvTimeStamp::kInitLocalTime);
    KvTimeStamp universal(KvTimeStamp::kInitUniversalTime);
    KvString localText;
    KvString universalText;
    local.strftime(KvString(u"%Y-%m-%d %H:%M:%S"), localText);
    universal.strftime(KvString(u"%Y-%m-%d %H:%M:%S"), universalText);
    std::cout << "local:      " << toUtf8(localText) << '\n'
              << "universal:  " << toUtf8(universalText) << '\n'
              << "julian day: " << universal.julianDay() << '\n'
              << "julian date: " << toUtf8(kvDToStr(universal.julianFraction(), 'f', 6, 0)) << '\n';
  });
}

}  // namespace qxtool
