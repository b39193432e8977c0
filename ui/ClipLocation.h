#pragma once
#include <QString>

#include <functional>

namespace orvalen {

// The animation clip's file name, as the weekday window asks for it.
inline constexpr const char* kClipFileName = "cool.avi";

// Where to read the clip from: the working directory first (a clip dropped
// there overrides the others), then the program's own folder, then the
// installed data folder. When none holds it, the working-directory path is
// returned so that opening it fails the usual way.
QString LocateClip(const QString& fileName,
                   const QString& workingDir,
                   const QString& programDir,
                   const QString& dataDir,
                   const std::function<bool(const QString&)>& fileExists);

// The same for the running program, with the real file system.
QString LocateClip();

} // namespace orvalen
