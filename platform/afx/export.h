#pragma once

#ifdef AFX_EXPORTS
#define AFX_API __declspec(dllexport)
#else
#define AFX_API __declspec(dllimport)
#endif
