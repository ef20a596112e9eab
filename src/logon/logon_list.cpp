#include "logon/logon_list.h"

#include <cstdint>
#include <cstring>

#include "logon/yesterday_date.h"
#include "settings/settings.h"
#include "textio/failure.h"
#include "textio/item_reader.h"
#include "textio/output_channel.h"

namespace zentra {
namespace {

struct FieldColumns {
  size_t first;  // 1-based column of the item
  size_t length;
};

constexpr std::array<FieldColumns, 7> kColumns = {
    {{39, 5}, {45, 5}, {51, 3}, {54, 3}, {57, 3}, {66, 3}, {69, 3}}};

constexpr size_t offsetOf(size_t index) {
  size_t offset = 0;
  for (size_t i = 0; i < index; ++i)
    offset += kColumns[i].length;
  return offset;
}

}  // namespace

LogonRecord LogonRecord::fromItem(std::string_view item) {
  LogonRecord record;
  for (size_t i = 0; i < kFieldCount; ++i) {
    size_t start = kColumns[i].first - 1;
    if (item.size() <= start)
      break;
    std::string_view text = item.substr(start, kColumns[i].length);
    std::memcpy(record.text_.data() + offsetOf(i), text.data(), text.size());
    record.lengths_[i] = static_cast<uint8_t>(text.size());
  }
  return record;
}

std::string_view LogonRecord::field(LogonField which) const {
  size_t i = static_cast<size_t>(which);
  return std::string_view(text_.data() + offsetOf(i), lengths_[i]);
}

std::string logonListPath(const Settings& settings, const YesterdayDate& date) {
  return settings.drive + settings.logsPath + "\\" + date.logKey() + ".lol";
}

LogonTable readLogonList(OutputChannel& console, const Settings& settings,
                         const YesterdayDate& date) {
  const std::string path = logonListPath(settings, date);
  int64_t count = 0;
  {
    TextItemReader list = openForReading(path);
    while (!list.isAtEnd()) {
      std::string_view item = list.readItemView();
      // The count is printed and totalled as a 32-bit number.
      if (++count > INT32_MAX)
        throw Failure(message::kOverflow);
      console.endLine();
      console.printText(item);
      console.endLine();
    }
  }
  console.endLine();
  console.printText("total logons:");
  console.printNumber(count);
  console.endLine();

  LogonTable table;
  table.records.reserve(static_cast<size_t>(count));
  TextItemReader list = openForReading(path);
  for (int64_t k = 0; k < count; ++k) {
    table.records.push_back(LogonRecord::fromItem(list.readItemView()));
  }
  return table;
}

}  // namespace zentra
