#pragma once

/// Marks a function that is visible outside its shared library. Everything else is hidden.
#define VARN_EXPORT __attribute__((visibility("default")))
