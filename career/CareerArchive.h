// The classes the career store may hold, registered with the archive registry so the
// decoder can rebuild them (and refuses anything else). GameFactory registers them when the
// root is created; registering twice is harmless.
#pragma once

namespace velmora {

// Every saved class of the career: the core classes below, the twelve components, and
// each area's own classes.
void registerCareerClasses();
// People, abilities, avatars, rosters, the clock, settings and the event queue.
void registerCareerCoreClasses();
// The twelve saved components themselves.
void registerCareerComponentClasses();

}  // namespace velmora
