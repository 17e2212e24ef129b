// What a project linking zanto::zanto can include: the library's headers, and neither the
// team's program nor the practice server.

#if !__has_include("zanto/coach/coach_agent.h")
#error "zanto::zanto does not give the library's headers"
#endif
#if __has_include("team/tarvo_coach.h") || __has_include("practice/practice_server.h")
#error "zanto::zanto exposes the repository root"
#endif

int include_check_compiled = 1;
