#pragma once
#include <memory>
#include <stdexcept>
#include <string>
#include <vector>

#include "engine/assets/texture.h"

namespace engine {

// What is wrong with a camera while it does not deliver; the app tells the
// user in their language.
enum class CameraTrouble { None, Disconnected, NotResponding, NotStarting };

struct CameraDevice {
  std::string name;
  bool frontFacing = false;
};

// A running (or stopped) camera. The engine calls update() once per frame;
// the app reads the size and the texture, as on a phone.
class CameraFeed {
 public:
  // What width() and height() report until the first frame has arrived; the
  // app treats a height of 50 or more as "the camera has started".
  static constexpr int kPlaceholderSize = 16;

  virtual ~CameraFeed() = default;

  virtual void play() = 0;
  // No new frames arrive after stop(); the texture keeps the last one.
  virtual void stop() = 0;
  virtual bool isPlaying() const = 0;

  virtual int width() const = 0;
  virtual int height() const = 0;
  // The clockwise turn, in degrees, that shows a frame upright.
  virtual int rotationAngle() const = 0;
  virtual const std::string& deviceName() const = 0;
  // Always the same texture; its pixels are the newest frame.
  virtual TexturePtr texture() const = 0;
  // None while the camera works.
  virtual CameraTrouble trouble() const { return CameraTrouble::None; }

  // Pulls the newest frame, if any, into the texture.
  virtual void update(double appTime) = 0;
};

class CameraBackend {
 public:
  virtual ~CameraBackend() = default;

  virtual std::vector<CameraDevice> devices() const = 0;
  // Opens a device by name, stopped. The device picks the size nearest to the
  // one asked for. Throws std::runtime_error for a device it cannot open.
  virtual std::unique_ptr<CameraFeed> open(const std::string& deviceName, int requestedWidth, int requestedHeight) = 0;
};

// The error open() throws for a name that is not in the device list.
std::runtime_error unknownCameraError(const std::string& deviceName, const std::vector<CameraDevice>& devices);

}  // namespace engine
