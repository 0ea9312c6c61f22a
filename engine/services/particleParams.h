#pragma once
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include <nlohmann/json.hpp>

namespace engine {

struct ParticleColor {
  double r = 1, g = 1, b = 1, a = 1;
};

// The parameters of one emitter, in the keys of the common particle-designer JSON
// files. Times in seconds, angles in degrees, sizes and distances in points.
struct ParticleParams {
  enum class EmitterType { Gravity = 0, Radial = 1 };

  std::string configName;
  std::string textureFileName;
  EmitterType emitterType = EmitterType::Gravity;
  int maxParticles = 50;
  double duration = -1;  // seconds of emission; negative: until stopped
  double particleLifespan = 1, particleLifespanVariance = 0;
  double angle = 0, angleVariance = 0;
  // Gravity emitters.
  double speed = 0, speedVariance = 0;
  double gravityx = 0, gravityy = 0;
  double radialAcceleration = 0, radialAccelVariance = 0;
  double tangentialAcceleration = 0, tangentialAccelVariance = 0;
  double sourcePositionx = 0, sourcePositiony = 0;
  double sourcePositionVariancex = 0, sourcePositionVariancey = 0;
  // Radial emitters.
  double maxRadius = 0, maxRadiusVariance = 0, minRadius = 0, minRadiusVariance = 0;
  double rotatePerSecond = 0, rotatePerSecondVariance = 0;
  // Look over a particle's life.
  ParticleColor startColor{1, 1, 1, 1}, startColorVariance{0, 0, 0, 0};
  ParticleColor finishColor{1, 1, 1, 0}, finishColorVariance{0, 0, 0, 0};
  double startParticleSize = 16, startParticleSizeVariance = 0;
  double finishParticleSize = 16, finishParticleSizeVariance = 0;
  double rotationStart = 0, rotationStartVariance = 0;
  double rotationEnd = 0, rotationEndVariance = 0;
  // OpenGL blend factors as the files give them (770 source alpha, 771 one minus it, 1 one).
  int blendFuncSource = 770, blendFuncDestination = 771;

  static constexpr int kMaxParticlesLimit = 4000;
};

// Parameters from a decoded file. Missing keys keep their defaults; a value of the
// wrong type, not finite, or out of range is replaced or held in range, and each such
// fix adds a line to notes when given.
ParticleParams readParticleParams(const nlohmann::json& file, std::vector<std::string>* notes = nullptr);

// From the file's text: nothing when it is not a JSON object (error says where).
std::optional<ParticleParams> parseParticleParams(std::string_view text, std::string* error = nullptr);

}  // namespace engine
