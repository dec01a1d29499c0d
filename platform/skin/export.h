#pragma once

#ifdef SKIN_EXPORTS
#define SKIN_API __declspec(dllexport)
#else
#define SKIN_API __declspec(dllimport)
#endif
