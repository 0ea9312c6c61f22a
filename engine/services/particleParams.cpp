/*
 * Turns particle-designer JSON into a ParticleParams whose numbers are finite and within limits.
 * parseParticleParams() decodes the text and insists on an object; readParticleParams() starts
 * from the struct's defaults and sends each key through a Reader, which changes a field only when
 * the key holds a usable value. Trouble with a single key goes to the notes and does not reject
 * the file.
 */
#include "engine/services/particleParams.h"

#include <algorithm>
#include <cmath>

namespace engine {
namespace {

using Json = nlohmann::json;

// Far beyond anything a screen shows, small enough that the emitter's sums stay finite.
constexpr double kBig = 1e6;

// Keeps a reference to the decoded file, so it must not outlive it.
class Reader {
 public:
  Reader(const Json& file, std::vector<std::string>* notes) : file_(file), notes_(notes) {}

  // out comes in holding the default, and a missing, non-numeric or non-finite value leaves it so.
  // A value out of range moves to the nearest limit: a particleLifespan of 5000 becomes 3600 and
  // adds a note.
  void number(const char* key, double& out, double lo, double hi) {
    auto it = file_.find(key);
    if (it == file_.end()) return;
    if (!it->is_number()) {
      note(key, "is not a number");
      return;
    }
    const double v = it->get<double>();
    // Must come before the clamp: NaN compares false with both limits and would pass through it.
    if (!std::isfinite(v)) {
      note(key, "is not finite");
      return;
    }
    out = std::clamp(v, lo, hi);
    if (out != v) note(key, "held in range");
  }
  void number(const char* key, double& out) { number(key, out, -kBig, kBig); }

  void text(const char* key, std::string& out) {
    auto it = file_.find(key);
    if (it == file_.end()) return;
    if (!it->is_string()) {
      note(key, "is not a text");
      return;
    }
    out = it->get<std::string>();
  }

  // Builds four keys from the prefix, such as "startColorRed" from "startColor"; each channel is
  // checked on its own, so one bad channel leaves the other three readable.
  void color(const char* prefix, ParticleColor& out) {
    const std::string p = prefix;
    number((p + "Red").c_str(), out.r, 0, 1);
    number((p + "Green").c_str(), out.g, 0, 1);
    number((p + "Blue").c_str(), out.b, 0, 1);
    number((p + "Alpha").c_str(), out.a, 0, 1);
  }

  void note(const std::string& key, const char* what) {
    if (notes_) notes_->push_back(key + " " + what);
  }

  bool has(const char* key) const { return file_.contains(key); }

 private:
  const Json& file_;
  std::vector<std::string>* notes_;
};

bool isBlendFactor(double v) {
  // GL_ZERO, GL_ONE, GL_SRC_COLOR .. GL_SRC_ALPHA_SATURATE
  return v == 0 || v == 1 || (v >= 0x300 && v <= 0x308 && v == std::trunc(v));
}

}  // namespace

ParticleParams readParticleParams(const Json& file, std::vector<std::string>* notes) {
  ParticleParams p;
  if (!file.is_object()) {
    if (notes) notes->push_back("not an object: every parameter at its default");
    return p;
  }
  Reader r(file, notes);
  r.text("configName", p.configName);
  r.text("textureFileName", p.textureFileName);

  double type = 0;
  // Read through a double because Reader fills only doubles and texts. A type of 2 is held to 1
  // and so becomes Radial.
  r.number("emitterType", type, 0, 1);
  p.emitterType = type >= 0.5 ? ParticleParams::EmitterType::Radial : ParticleParams::EmitterType::Gravity;
  double maxParticles = p.maxParticles;
  r.number("maxParticles", maxParticles, 0, ParticleParams::kMaxParticlesLimit);
  // Already held between 0 and the limit, so the conversion cannot overflow; 99.7 gives 99.
  p.maxParticles = static_cast<int>(std::floor(maxParticles));

  r.number("duration", p.duration);
  // Folds every negative duration into the single value that means until stopped.
  if (p.duration < 0) p.duration = -1;
  r.number("particleLifespan", p.particleLifespan, 0, 3600);
  r.number("particleLifespanVariance", p.particleLifespanVariance, 0, 3600);
  r.number("angle", p.angle);
  r.number("angleVariance", p.angleVariance, 0, kBig);

  r.number("speed", p.speed);
  r.number("speedVariance", p.speedVariance, 0, kBig);
  r.number("gravityx", p.gravityx);
  r.number("gravityy", p.gravityy);
  r.number("radialAcceleration", p.radialAcceleration);
  r.number("radialAccelVariance", p.radialAccelVariance, 0, kBig);
  r.number("tangentialAcceleration", p.tangentialAcceleration);
  r.number("tangentialAccelVariance", p.tangentialAccelVariance, 0, kBig);
  r.number("sourcePositionx", p.sourcePositionx);
  r.number("sourcePositiony", p.sourcePositiony);
  r.number("sourcePositionVariancex", p.sourcePositionVariancex, 0, kBig);
  r.number("sourcePositionVariancey", p.sourcePositionVariancey, 0, kBig);

  r.number("maxRadius", p.maxRadius, 0, kBig);
  r.number("maxRadiusVariance", p.maxRadiusVariance, 0, kBig);
  r.number("minRadius", p.minRadius, 0, kBig);
  r.number("minRadiusVariance", p.minRadiusVariance, 0, kBig);
  r.number("rotatePerSecond", p.rotatePerSecond);
  r.number("rotatePerSecondVariance", p.rotatePerSecondVariance, 0, kBig);

  r.color("startColor", p.startColor);
  r.color("startColorVariance", p.startColorVariance);
  r.color("finishColor", p.finishColor);
  r.color("finishColorVariance", p.finishColorVariance);

  constexpr double kMaxSize = 4096;
  r.number("startParticleSize", p.startParticleSize, 0, kMaxSize);
  r.number("startParticleSizeVariance", p.startParticleSizeVariance, 0, kMaxSize);
  // Without a finish size a particle keeps its start size. Some writers capitalise the key.
  p.finishParticleSize = p.startParticleSize;
  // The lower-case key wins when both are present; with neither, nothing is read and the start
  // size stays. This has to follow the read of startParticleSize, whose checked value is the
  // fallback.
  r.number(r.has("finishParticleSize") ? "finishParticleSize" : "FinishParticleSize",
           p.finishParticleSize, 0, kMaxSize);
  r.number("finishParticleSizeVariance", p.finishParticleSizeVariance, 0, kMaxSize);
  r.number("rotationStart", p.rotationStart);
  r.number("rotationStartVariance", p.rotationStartVariance, 0, kBig);
  r.number("rotationEnd", p.rotationEnd);
  r.number("rotationEndVariance", p.rotationEndVariance, 0, kBig);

  // The pairs carry pointers, so the loop writes straight into p. v starts as the field's default,
  // which is itself a valid factor, so a missing key changes nothing. A value of 769.5 lies in the
  // range but is not whole: the default stays and a note is added.
  for (auto [key, field] : {std::pair{"blendFuncSource", &p.blendFuncSource},
                            std::pair{"blendFuncDestination", &p.blendFuncDestination}}) {
    double v = *field;
    r.number(key, v);
    if (isBlendFactor(v))
      *field = static_cast<int>(v);
    else
      r.note(key, "is no blend factor");
  }
  return p;
}

std::optional<ParticleParams> parseParticleParams(std::string_view text, std::string* error) {
  Json j;
  try {
    j = Json::parse(text.begin(), text.end());
  } catch (const Json::exception& e) {  // parse errors and number overflow alike
    if (error) *error = e.what();
    return std::nullopt;
  }
  // readParticleParams() would answer a non-object with plain defaults; checking here makes it an
  // error for the caller instead.
  if (!j.is_object()) {
    if (error) *error = "not a JSON object";
    return std::nullopt;
  }
  // No notes are passed, so values replaced or held in range go unreported on this path.
  return readParticleParams(j);
}

}  // namespace engine
