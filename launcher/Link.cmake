target_link_libraries(robot-game PRIVATE Engine::loop Engine::input Engine::ui Game::game Launcher::autoplay)
