target_link_libraries(robot-game PRIVATE
  Engine::loop Engine::async Engine::data Engine::input Engine::navigation Engine::ui)
