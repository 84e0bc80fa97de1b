// The process's one application object, built before start-up.
#include "TeskApp.h"

CTeskApp theApp;
