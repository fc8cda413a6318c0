create exception e_generador_desconocido 'No existe el generador';

-- The next value of the named generator: every new key comes from here.
create procedure proximoid (generator_name varchar(63))
returns (generator_value integer)
as
declare known varchar(63);
begin
    select trim(rdb$generator_name) from rdb$generators
    where rdb$generator_name = upper(trim(:generator_name)) and coalesce(rdb$system_flag, 0) = 0
    into :known;
    if (known is null) then
        exception e_generador_desconocido 'No existe el generador ' || coalesce(generator_name, '');
    execute statement 'select gen_id("' || known || '", 1) from rdb$database' into :generator_value;
    suspend;
end;
