/*
 * Registers the image with changeable hints; by default both setters ignore their argument.
 */
#include "gi/KvGiRasterImageParam.h"

KV_RX_DEFINE_ABSTRACT(KvGiRasterImageParam, KvGiRasterImage, "KvGiRasterImageParam");

void KvGiRasterImageParam::setImageSource(KvGiRasterImage::ImageSource) {}

void KvGiRasterImageParam::setTransparencyMode(KvGiRasterImage::TransparencyMode) {}
