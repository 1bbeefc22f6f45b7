#pragma once

#include <QString>

#include <functional>
#include <vector>

#include <sys/types.h>

// What tests need of the system's isolation: a mount table of their own, where a full or a
// read-only file system can be made without touching anybody else's, and other users.

// Gives the calling thread a private copy of the mount table (the first call; later ones do
// nothing). False, with the reason, where the system does not allow it (no superuser, or a
// container without the right); a test then skips.
bool PrivateMounts(QString& why);
// A tmpfs of the given size mounted over folder (after PrivateMounts).
bool MountTmpfs(const QString& folder, qint64 bytes, QString& why);
// folder mounted over itself read-only (after PrivateMounts): even the superuser cannot write.
bool BindReadOnly(const QString& folder, QString& why);
// Undoes a mount over folder.
bool Unmount(const QString& folder);

// Runs work in a child process that has become the user uid with group gid and the given
// supplementary groups; gives work's result, -1 when the child did not end normally and 99 when
// it could not become that user. Only the superuser can become another user.
int RunAsUser(uid_t uid, gid_t gid, const std::vector<gid_t>& groups,
              const std::function<int()>& work);

constexpr uid_t kNobody = 65534;
constexpr gid_t kNogroup = 65534;
