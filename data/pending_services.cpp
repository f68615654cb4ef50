// Stand-ins for game-data services whose modules are not built yet; each goes
// when its module arrives.
