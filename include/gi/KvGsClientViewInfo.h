/// \file
/// What a host tells a rendering module about the window a view belongs to.
#pragma once

#include <cstdint>

/// What a host tells a rendering module about the window a view belongs to.
struct KvGsClientViewInfo {
  /// The host's number of the viewport; -1 for none.
  std::int32_t viewportId = -1;
  /// The host's number of the window; 0 for none.
  std::int32_t windowId = 0;
  /// The host's id of the viewport object; 0 for none.
  std::uint32_t viewportObjectId = 0;
  /// Flags of the host's own; 0 for none.
  std::uint32_t flags = 0;
};
