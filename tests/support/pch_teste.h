// Precompiled header of the larger test folders: Qt core headers and GoogleTest.
#pragma once
#ifdef __cplusplus
#include "platform/pch.h"
#include <gtest/gtest.h>
#endif
