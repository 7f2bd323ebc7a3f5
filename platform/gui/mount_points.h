#pragma once
// The file system's mount points, which stand in for the drive letters of a drive list.
#include <QString>
#include <QStringList>

namespace vorlix {

// The mounted, readable file systems by their root folder, sorted ("/" first).
QStringList MountPoints();
// The mount point that holds the path (the path need not exist yet; "/" when nothing else
// holds it).
QString MountPointOf(const QString& path);

}  // namespace vorlix
