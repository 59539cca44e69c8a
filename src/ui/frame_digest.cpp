/*
 * Folds the parts of ImGui's draw data that shape the picture into one running 64-bit value,
 * display fields first, then each list's buffers and commands. The order of the adds counts.
 */
#include "ui/frame_digest.h"

#include <imgui.h>

#include <cstddef>

namespace orbilane::ui {
namespace {

// FNV-1a, 64 bits: a few hundred kilobytes a frame, once a second.
class Digest {
 public:
  void add(const void* data, std::size_t size) {
    const auto* bytes = static_cast<const unsigned char*>(data);
    for (std::size_t i = 0; i < size; ++i) {
      value_ = (value_ ^ bytes[i]) * 0x100000001b3ULL;
    }
  }
  template <typename T>
  void add(const T& value) {
    // Hashes the object's raw bytes, so T should have no padding: stray bytes there could give
    // equal values different digests.
    add(&value, sizeof value);
  }
  template <typename T>
  void add_all(const ImVector<T>& values) {
    // The size goes in ahead of the elements to mark where one buffer ends and the next begins. An
    // empty vector adds its size alone.
    add(values.Size);
    add(values.Data, sizeof(T) * static_cast<std::size_t>(values.Size));
  }
  std::uint64_t value() const { return value_; }

 private:
  std::uint64_t value_ = 0xcbf29ce484222325ULL;
};

}  // namespace

std::uint64_t frame_digest(const ImDrawData& draw_data) {
  Digest digest;
  digest.add(draw_data.DisplayPos);
  digest.add(draw_data.DisplaySize);
  digest.add(draw_data.FramebufferScale);
  digest.add(draw_data.CmdListsCount);
  for (int i = 0; i < draw_data.CmdListsCount; ++i) {
    const ImDrawList& list = *draw_data.CmdLists[i];
    digest.add_all(list.VtxBuffer);
    digest.add_all(list.IdxBuffer);
    digest.add(list.CmdBuffer.Size);
    // Commands are added field by field, which keeps any padding inside ImDrawCmd out of the
    // digest.
    for (const ImDrawCmd& command : list.CmdBuffer) {
      digest.add(command.ClipRect);
      digest.add(command.TextureId);
      digest.add(command.VtxOffset);
      digest.add(command.IdxOffset);
      digest.add(command.ElemCount);
      digest.add(command.UserCallback);
    }
  }
  return digest.value();
}

}  // namespace orbilane::ui
