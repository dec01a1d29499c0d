#pragma once

#ifdef KELVORA_EXPORTS
#define KELVORA_API __declspec(dllexport)
#else
#define KELVORA_API __declspec(dllimport)
#endif
