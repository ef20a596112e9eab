#include <windows.h>
// After windows.h, which it needs.
#include <io.h>

#include "platform/file_owners.h"
#include "platform/files_utf8_win32.h"

namespace zentra {
namespace {

HANDLE handleOf(const FileDescriptor& fd) {
  return reinterpret_cast<HANDLE>(_get_osfhandle(fd.get()));
}

FileIdentity identityOfHandle(HANDLE handle) {
  BY_HANDLE_FILE_INFORMATION info;
  if (!GetFileInformationByHandle(handle, &info))
    return {};
  return {info.dwVolumeSerialNumber,
          (static_cast<uint64_t>(info.nFileIndexHigh) << 32) | info.nFileIndexLow, true};
}

}  // namespace

// The board's files here are the logged-on user's, and the run has no
// other identity to take: the rules for an administrator's run ask
// nothing of this system.
bool runningAsAdministrator() {
  return false;
}

FileStatus ownerOfEntry(const std::string&, EntryOwner& owner) {
  owner = EntryOwner();
  owner.isRunningUser = true;
  return {};
}

FileStatus becomeUser(const EntryOwner&) {
  return FileStatus(FileRefusal::denied, "no other user's identity can be taken here");
}

std::vector<PathEntry> walkPath(const std::string&) {
  return {};
}

// A disk here is opened only by a device name (\\.\PhysicalDrive0) and
// only by an administrator, whose runs these rules leave to the system.
bool isDiskDevice(const FileDescriptor&) {
  return false;
}

FileIdentity identityOf(const FileDescriptor& file) {
  return identityOfHandle(handleOf(file));
}

FileIdentity identityOfName(const std::string& name) {
  HANDLE handle =
      CreateFileW(wideOf(name).c_str(), 0, FILE_SHARE_READ | FILE_SHARE_WRITE | FILE_SHARE_DELETE,
                  nullptr, OPEN_EXISTING, FILE_FLAG_BACKUP_SEMANTICS, nullptr);
  if (handle == INVALID_HANDLE_VALUE)
    return {};
  FileIdentity identity = identityOfHandle(handle);
  CloseHandle(handle);
  return identity;
}

}  // namespace zentra
