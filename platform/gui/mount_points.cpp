/*
 * Lists the roots of the mounted volumes and finds the root that holds a path, both through
 * QStorageInfo, with "/" as the fallback.
 */
#include "platform/gui/mount_points.h"

#include <QDir>
#include <QFileInfo>
#include <QStorageInfo>

namespace vorlix {

QStringList MountPoints() {
  QStringList roots;
  for (const QStorageInfo& volume : QStorageInfo::mountedVolumes()) {
    // Volumes that are invalid or not ready are skipped, and a root reported twice is listed once.
    if (volume.isValid() && volume.isReady() && !roots.contains(volume.rootPath())) roots << volume.rootPath();
  }
  // "/" is added even when no volume reported it.
  if (!roots.contains("/")) roots << "/";
  roots.sort();
  return roots;
}

QString MountPointOf(const QString& path) {
  // QStorageInfo needs an existing path: climb to the nearest folder that exists.
  QFileInfo existing(QDir::cleanPath(QFileInfo(path).absoluteFilePath()));
  while (!existing.exists() && !existing.isRoot()) existing = QFileInfo(existing.absolutePath());
  const QString root = QStorageInfo(existing.absoluteFilePath()).rootPath();
  // An empty root path falls back to "/".
  return root.isEmpty() ? QString("/") : root;
}

}  // namespace vorlix
