/*
 * Registers the material texture base and its image and procedural branches.
 */
#include "gi/KvGiMaterialTexture.h"

KV_RX_DEFINE_ABSTRACT(KvGiMaterialTexture, KvRxObject, "KvGiMaterialTexture");
KV_RX_DEFINE_ABSTRACT(KvGiImageTexture, KvGiMaterialTexture, "KvGiImageTexture");
KV_RX_DEFINE_ABSTRACT(KvGiProceduralTexture, KvGiMaterialTexture, "KvGiProceduralTexture");

// Compares the runtime class only; a texture with fields compares them in its own override.
bool KvGiMaterialTexture::operator==(const KvGiMaterialTexture& other) const { return isA() == other.isA(); }
