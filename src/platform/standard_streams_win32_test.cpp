#include "platform/standard_streams.h"

#include <windows.h>

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>

namespace zentra {
namespace {

// Task Scheduler's log, or a pipe: whoever reads it takes the console's
// code page, so the line comes in code page 437, what that lacks spelt
// out, and ends as Windows' lines do.
TEST(StandardErrorLineTest, ALogOrAPipeGetsCodePage437) {
  const std::filesystem::path log = std::filesystem::temp_directory_path() / "zentra-stderr.txt";
  HANDLE file = CreateFileW(log.wstring().c_str(), GENERIC_WRITE, FILE_SHARE_READ, nullptr,
                            CREATE_ALWAYS, FILE_ATTRIBUTE_NORMAL, nullptr);
  ASSERT_NE(file, INVALID_HANDLE_VALUE);
  HANDLE standardError = GetStdHandle(STD_ERROR_HANDLE);
  SetStdHandle(STD_ERROR_HANDLE, file);
  writeStandardErrorLine("zentra: Path not found: c:\\BBS\\L\u00D6GS\u20AC\\010327.lol (gone)");
  writeStandardErrorLine("zentra: Input past end of file");
  SetStdHandle(STD_ERROR_HANDLE, standardError);
  CloseHandle(file);
  std::ifstream in(log, std::ios::binary);
  std::string bytes((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
  in.close();
  std::filesystem::remove(log);
  EXPECT_EQ(bytes,
            "zentra: Path not found: c:\\BBS\\L\x99GS\\xE2\\x82\\xAC\\010327.lol (gone)\r\n"
            "zentra: Input past end of file\r\n");
}

}  // namespace
}  // namespace zentra
